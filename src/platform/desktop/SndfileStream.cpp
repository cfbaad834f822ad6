#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/AudioDecoder.h"
#include "platform/Files.h"

namespace lapinor::platform {
namespace {

// The library reads through the game's own descriptor. Given a path, or a bare descriptor, it
// also goes looking for companion files of old Macintosh sounds beside it.
sf_count_t FileLength(void* fd) {
    struct stat info {};
    return ::fstat(*static_cast<int*>(fd), &info) == 0 ? info.st_size : -1;
}
sf_count_t SeekFile(sf_count_t offset, int whence, void* fd) {
    return ::lseek(*static_cast<int*>(fd), offset, whence);
}
sf_count_t ReadFile(void* bytes, sf_count_t count, void* fd) {
    ssize_t got = 0;
    do {
        got = ::read(*static_cast<int*>(fd), bytes, static_cast<std::size_t>(count));
    } while (got < 0 && errno == EINTR);
    return got > 0 ? got : 0;
}
sf_count_t WriteNothing(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t TellFile(void* fd) {
    return ::lseek(*static_cast<int*>(fd), 0, SEEK_CUR);
}

// A sound file through libsndfile, which reads WAV and, with mpg123, MP3.
class SndfileStream final : public SoundStream {
  public:
    explicit SndfileStream(int fd) : fd_(fd) {}
    ~SndfileStream() override {
        if (file_ != nullptr) sf_close(file_);
        ::close(fd_);
    }
    SndfileStream(const SndfileStream&) = delete;
    SndfileStream& operator=(const SndfileStream&) = delete;

    bool Open() {
        SF_VIRTUAL_IO io{FileLength, SeekFile, ReadFile, WriteNothing, TellFile};
        SF_INFO info{};
        file_ = sf_open_virtual(&io, SFM_READ, &info, &fd_);
        channels_ = info.channels;
        rate_ = info.samplerate;
        return file_ != nullptr;
    }
    std::int32_t Channels() const override { return channels_; }
    std::int32_t Rate() const override { return rate_; }
    std::int64_t ReadFrames(float* samples, std::int32_t frames) override {
        return sf_readf_float(file_, samples, frames);
    }
    void Rewind() override { sf_seek(file_, 0, SEEK_SET); }

  private:
    int fd_;
    SNDFILE* file_ = nullptr;
    std::int32_t channels_ = 0;
    std::int32_t rate_ = 0;
};

}  // namespace

std::unique_ptr<SoundStream> OpenSoundStream(const std::string& nativePath) {
    InputFile input = InputFile::Open(nativePath);
    if (!input.IsOpen()) return nullptr;
    auto stream = std::make_unique<SndfileStream>(input.Release());
    if (!stream->Open()) return nullptr;
    return stream;
}

}  // namespace lapinor::platform
