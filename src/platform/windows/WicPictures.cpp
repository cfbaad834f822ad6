// Windows decodes and encodes pictures with what it ships, its imaging component (WIC): JPEG, PNG
// and BMP. Each file is read whole (within a bound) and its header checked with the shared code
// first, so that only a picture within the budget is ever handed to a decoder, and what comes out
// is made the desktop's pixels: inks turned to light by the shared formula, PNG's transparency laid
// on black, 16-bit samples rounded as libpng rounds them.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Jpeg.h"
#include "platform/PictureHeader.h"
#include "platform/Png.h"
#include "platform/PrintInks.h"

namespace lapinor::platform {
namespace {

using Microsoft::WRL::ComPtr;

// A picture file larger than this is no picture the game would show: a camera's photo at the
// budget's size is a fraction of it.
constexpr std::size_t kLargestPictureFile = 64 << 20;

// COM on the calling thread while a picture is read or written. A thread that already has it in
// another apartment (a window's thread, single-threaded) keeps what it has: WIC works in both.
class ComOnThread {
  public:
    ComOnThread() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComOnThread() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComOnThread(const ComOnThread&) = delete;
    ComOnThread& operator=(const ComOnThread&) = delete;

    bool Ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

  private:
    HRESULT result_;
};

// The one imaging factory, made on first use and kept for the program's life; it holds no state
// of a picture. The process's multithreaded apartment is kept alive with it, so that the factory
// outlasts whichever thread made it leaving COM.
IWICImagingFactory* Factory() {
    static IWICImagingFactory* const factory = [] {
        IWICImagingFactory* made = nullptr;
        CO_MTA_USAGE_COOKIE apartment{};
        if (FAILED(CoIncrementMTAUsage(&apartment))) return made;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&made)))) {
            made = nullptr;
        }
        return made;
    }();
    return factory;
}

// Whether a JPEG's data ends: its first scan is followed somewhere by the end marker. A file cut
// short in its scans is padded with grey by the decoder, which the desktop counts as broken; an
// Exif thumbnail's own end marker lies in a segment before the first scan and is skipped over.
bool JpegEnds(const std::string& bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return false;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::size_t length = static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                   static_cast<unsigned char>(bytes[at + 3]);
        if (marker == 0xDA) return bytes.find("\xFF\xD9", at + 2 + length) != std::string::npos;
        if (marker == 0xD9 || length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// The container WIC reads each kind with; asked for by name, so that no other codec the system
// has is tried on a game file.
const GUID& ContainerOf(PictureHeader::Kind kind) {
    switch (kind) {
        case PictureHeader::Kind::jpeg:
            return GUID_ContainerFormatJpeg;
        case PictureHeader::Kind::png:
            return GUID_ContainerFormatPng;
        default:
            return GUID_ContainerFormatBmp;
    }
}

// Copies one row of the frame as it is stored, in `format`'s bytes.
bool CopyRow(IWICBitmapSource* source, UINT width, UINT y, std::vector<BYTE>& row) {
    const WICRect rect{0, static_cast<INT>(y), static_cast<INT>(width), 1};
    return SUCCEEDED(source->CopyPixels(&rect, static_cast<UINT>(row.size()),
                                        static_cast<UINT>(row.size()), row.data()));
}

// Print inks, which WIC hands over as plain amounts (0 for none): it undoes Adobe's inversion
// itself.
bool CopyInks(IWICBitmapSource* frame, UINT width, UINT height, Image& into) {
    std::vector<BYTE> row(std::size_t{width} * 4);
    std::vector<unsigned char> rgb(std::size_t{width} * 3);
    for (UINT y = 0; y < height; ++y) {
        if (!CopyRow(frame, width, y, row)) return false;
        CmykToRgb(row.data(), width, false, rgb.data());
        into.SetRgbRow(static_cast<std::int32_t>(y), rgb.data());
    }
    return true;
}

// PNG's 16-bit samples, as WIC hands them over (little-endian, in red, green, blue, alpha order),
// each made 8 bits as libpng's scaling makes it: rounded, not cut.
struct WideFormat {
    const GUID* format;
    int channels;  // 1 grey, 3 colour, 4 colour and alpha
};
constexpr WideFormat kWideFormats[] = {
    {&GUID_WICPixelFormat16bppGray, 1},
    {&GUID_WICPixelFormat48bppRGB, 3},
    {&GUID_WICPixelFormat64bppRGBA, 4},
};

std::uint32_t Narrow16(const BYTE* sample) {
    const std::uint32_t wide = sample[0] | std::uint32_t{sample[1]} << 8;
    return (wide * 255 + 32895) >> 16;
}

bool CopyWideSamples(IWICBitmapSource* frame, const WideFormat& wide, UINT width, UINT height,
                     Image& into) {
    std::vector<BYTE> row(std::size_t{width} * wide.channels * 2);
    for (UINT y = 0; y < height; ++y) {
        if (!CopyRow(frame, width, y, row)) return false;
        std::uint32_t* pixel = into.Pixels() + std::size_t{y} * width;
        for (UINT x = 0; x < width; ++x, ++pixel) {
            const BYTE* sample = row.data() + std::size_t{x} * wide.channels * 2;
            const std::uint32_t red = Narrow16(sample);
            const std::uint32_t green = wide.channels == 1 ? red : Narrow16(sample + 2);
            const std::uint32_t blue = wide.channels == 1 ? red : Narrow16(sample + 4);
            const std::uint32_t alpha = wide.channels == 4 ? Narrow16(sample + 6) : 0xFF;
            *pixel = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    return true;
}

// Every other format, made 32-bit blue, green, red and alpha by WIC: in memory exactly the image's
// 0xAARRGGBB pixels.
bool CopyConverted(IWICBitmapSource* frame, UINT width, UINT height, Image& into) {
    ComPtr<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, &converted))) {
        return false;
    }
    const UINT stride = width * 4;
    return SUCCEEDED(converted->CopyPixels(nullptr, stride, stride * height,
                                           reinterpret_cast<BYTE*>(into.Pixels())));
}

// Decodes the bytes, whose header was read and found within the budget, into `into` at their own
// size. False for anything WIC cannot decode or a picture that is not the size its header claims.
bool DecodeWithWic(const std::string& bytes, const PictureHeader& header, Image& into) {
    ComOnThread com;
    IWICImagingFactory* factory = Factory();
    if (!com.Ready() || factory == nullptr) return false;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(
            stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                         static_cast<DWORD>(bytes.size()))) ||
        FAILED(factory->CreateDecoder(ContainerOf(header.kind), nullptr, &decoder)) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, &frame))) {
        return false;
    }
    UINT width = 0, height = 0;
    WICPixelFormatGUID format{};
    if (FAILED(frame->GetSize(&width, &height)) || width != header.width ||
        height != header.height || FAILED(frame->GetPixelFormat(&format)) ||
        !into.Allocate(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))) {
        return false;
    }
    if (format == GUID_WICPixelFormat32bppCMYK) return CopyInks(frame.Get(), width, height, into);
    if (header.kind == PictureHeader::Kind::png) {
        for (const WideFormat& wide : kWideFormats) {
            if (format == *wide.format) {
                return CopyWideSamples(frame.Get(), wide, width, height, into);
            }
        }
    }
    return CopyConverted(frame.Get(), width, height, into);
}

PictureRead Decode(std::FILE* file, PictureHeader::Kind kind, Image& image,
                   const PictureBudget& budget) {
    PictureRead read;
    std::string bytes;
    if (!ReadWhole(file, kLargestPictureFile, bytes)) return read;
    PictureHeader header;
    if (!ReadPictureHeader(bytes, header) || header.kind != kind) return read;
    read.width = header.width;
    read.height = header.height;
    // The orientation is the game's to apply, as on the desktop; WIC leaves the pixels as stored.
    read.orientation = header.orientation;
    if (!budget.Allows(header.width, header.height)) {
        read.outcome = PictureRead::Outcome::tooLarge;
        return read;
    }
    if (kind == PictureHeader::Kind::jpeg && !JpegEnds(bytes)) return read;
    Image decoded;
    if (!DecodeWithWic(bytes, header, decoded)) return read;
    if (kind == PictureHeader::Kind::png) {
        LayOnBlack(decoded);
    } else {
        std::uint32_t* pixel = decoded.Pixels();
        const std::size_t count = static_cast<std::size_t>(decoded.Width()) * decoded.Height();
        for (std::size_t i = 0; i < count; ++i) pixel[i] &= 0xFFFFFFu;
    }
    image.TakePixels(decoded);
    read.outcome = PictureRead::Outcome::loaded;
    return read;
}

bool LoadFile(const std::string& path, PictureHeader::Kind kind, Image& image,
              const PictureBudget& budget) {
    std::FILE* file = InputFile::Open(path).ReleaseAsStream();
    if (file == nullptr) return false;
    const bool loaded = Decode(file, kind, image, budget).outcome == PictureRead::Outcome::loaded;
    std::fclose(file);
    return loaded;
}

// Sets the encoder's quality, 0 to 1, before its frame starts.
bool SetQuality(IPropertyBag2* options, int quality) {
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R4;
    value.fltVal = static_cast<float>(quality < 1 ? 1 : quality > 100 ? 100 : quality) / 100.0f;
    return SUCCEEDED(options->Write(1, &option, &value));
}

bool WriteRows(IWICBitmapFrameEncode* frame, const Image& image) {
    const auto width = static_cast<std::size_t>(image.Width());
    std::vector<BYTE> row(width * 3);
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        const std::uint32_t* pixel = image.Pixels() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            row[3 * x] = static_cast<BYTE>(pixel[x]);
            row[3 * x + 1] = static_cast<BYTE>(pixel[x] >> 8);
            row[3 * x + 2] = static_cast<BYTE>(pixel[x] >> 16);
        }
        const auto size = static_cast<UINT>(row.size());
        if (FAILED(frame->WritePixels(1, size, size, row.data()))) return false;
    }
    return true;
}

// What the encoder wrote into the memory stream, from its start to where it stopped.
bool TakeStream(IStream* memory, std::string& bytes) {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    HGLOBAL global = nullptr;
    if (FAILED(memory->Seek(zero, STREAM_SEEK_CUR, &end)) ||
        FAILED(GetHGlobalFromStream(memory, &global)) || end.QuadPart == 0) {
        return false;
    }
    const void* data = GlobalLock(global);
    if (data == nullptr) return false;
    try {
        bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(end.QuadPart));
    } catch (const std::bad_alloc&) {
        GlobalUnlock(global);
        return false;
    }
    GlobalUnlock(global);
    return true;
}

}  // namespace

PictureRead DecodeJpeg(std::FILE* file, Image& image, Size /*atLeast*/,
                       const PictureBudget& budget) {
    // Always at full size: WIC's scaling inside the decoder (IWICBitmapSourceTransform) is
    // neither in mingw-w64's headers nor in wine's decoder, and scaling afterwards saves nothing.
    return Decode(file, PictureHeader::Kind::jpeg, image, budget);
}

PictureRead DecodePng(std::FILE* file, Image& image) {
    return Decode(file, PictureHeader::Kind::png, image, kPictureBudget);
}

bool LoadJpeg(const std::string& path, Image& image, const PictureBudget& budget) {
    return LoadFile(path, PictureHeader::Kind::jpeg, image, budget);
}

bool Image::LoadBmp(const std::string& path, const PictureBudget& budget) {
    return LoadFile(path, PictureHeader::Kind::bmp, *this, budget);
}

// Baseline, as WIC's JPEG encoder always writes, with its own choice of chroma halving (4:2:0).
bool EncodeJpeg(const Image& image, int quality, std::string& bytes) {
    if (image.Empty()) return false;
    ComOnThread com;
    IWICImagingFactory* factory = Factory();
    if (!com.Ready() || factory == nullptr) return false;
    ComPtr<IStream> memory;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &memory)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(memory.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options)) || !SetQuality(options.Get(), quality) ||
        FAILED(frame->Initialize(options.Get())) ||
        FAILED(
            frame->SetSize(static_cast<UINT>(image.Width()), static_cast<UINT>(image.Height()))) ||
        FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR ||
        !WriteRows(frame.Get(), image) || FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
        return false;
    }
    return TakeStream(memory.Get(), bytes);
}

}  // namespace lapinor::platform
