#include "platform/PictureHeader.h"

#include "platform/Orientation.h"

namespace lapinor::platform {
namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

bool IsFrameMarker(unsigned char marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the markers up to the frame header, taking the orientation from the first Exif block.
bool ReadJpeg(std::string_view bytes, PictureHeader& header) {
    constexpr std::string_view kExifStart{"Exif\0\0", 6};
    bool exifSeen = false;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return false;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;  // markers without a length
            continue;
        }
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2 || at + 2 + length > bytes.size()) return false;
        const std::string_view body = bytes.substr(at + 4, length - 2);
        if (IsFrameMarker(marker)) {
            if (body.size() < 5) return false;
            header.height = BigEndian(body, 1, 2);
            header.width = BigEndian(body, 3, 2);
            return true;
        }
        if (marker == 0xE1 && !exifSeen && body.substr(0, kExifStart.size()) == kExifStart) {
            exifSeen = true;
            const std::string_view exif = body.substr(kExifStart.size());
            header.orientation =
                ExifOrientation(reinterpret_cast<const unsigned char*>(exif.data()), exif.size());
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the end, or data before a frame
        at += 2 + length;
    }
    return false;
}

bool ReadPng(std::string_view bytes, PictureHeader& header) {
    // The signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return false;
    header.width = BigEndian(bytes, 16, 4);
    header.height = BigEndian(bytes, 20, 4);
    return true;
}

// The small OS/2 header keeps 16-bit sizes; a negative height means rows top down.
bool ReadBmp(std::string_view bytes, PictureHeader& header) {
    if (bytes.size() < 26) return false;
    if (LittleEndian(bytes, 14, 4) == 12) {
        header.width = LittleEndian(bytes, 18, 2);
        header.height = LittleEndian(bytes, 20, 2);
    } else {
        header.width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
        header.height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    }
    if (header.height < 0) header.height = -header.height;
    return true;
}

}  // namespace

bool ReadPictureHeader(std::string_view bytes, PictureHeader& header) {
    header = PictureHeader{};
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        header.kind = PictureHeader::Kind::jpeg;
        return ReadJpeg(bytes, header);
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        header.kind = PictureHeader::Kind::png;
        return ReadPng(bytes, header);
    }
    if (bytes.starts_with("BM")) {
        header.kind = PictureHeader::Kind::bmp;
        return ReadBmp(bytes, header);
    }
    return false;
}

}  // namespace lapinor::platform
