/*
 * Opens a picture file, tells its format by its first bytes rather than its name, and hands the
 * stream to the matching decoder. Failing to open or rewind gives an outcome with a reason, and an
 * unknown start gives foreign. Once there is a stream, every branch runs on to the one fclose at
 * the end.
 */
#include "platform/PictureFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Files.h"
#include "platform/Jpeg.h"
#include "platform/Png.h"

namespace lapinor::platform {
namespace {

constexpr unsigned char kJpegStart[] = {0xFF, 0xD8, 0xFF};
constexpr unsigned char kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

template <std::size_t N>
bool StartsWith(const unsigned char (&head)[8], std::size_t got, const unsigned char (&start)[N]) {
    // Counting the bytes really read keeps a file shorter than the signature from matching on the
    // buffer's zero padding.
    return got >= N && std::memcmp(head, start, N) == 0;
}

}  // namespace

PictureRead ReadPictureFile(const std::string& path, Image& image, Size atLeast) {
    PictureRead read;
    InputFile input = InputFile::Open(path);
    if (!input.IsOpen()) {
        const bool missing = input.Result() == InputFile::Status::missing;
        read.outcome = missing ? PictureRead::Outcome::missing : PictureRead::Outcome::unreadable;
        read.reason = input.Reason();
        return read;
    }
    std::FILE* file = input.ReleaseAsStream();
    if (file == nullptr) {
        read.outcome = PictureRead::Outcome::unreadable;
        read.reason = std::strerror(errno);
        return read;
    }
    unsigned char head[8] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    // The decoders read on from the stream's position, so the bytes just examined must be put back
    // in front of them.
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        read.outcome = PictureRead::Outcome::unreadable;
        read.reason = std::strerror(errno);
    } else if (StartsWith(head, got, kJpegStart)) {
        read = DecodeJpeg(file, image, atLeast);
    } else if (StartsWith(head, got, kPngStart)) {
        read = DecodePng(file, image);
    } else {
        read.outcome = PictureRead::Outcome::foreign;
    }
    std::fclose(file);
    return read;
}

}  // namespace lapinor::platform
