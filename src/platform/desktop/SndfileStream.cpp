#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/AudioDecoder.h"
#include "platform/Files.h"

namespace lapinor::platform {
namespace {

// The library reads through the game's own descriptor. Given a path, or a bare descriptor, it
// also goes looking for companion files of old Macintosh sounds beside it. The decoder asks for
// a few hundred bytes at a time, dozens of times a second while music plays; they come from a
// buffer filled a second's worth of music at a time, so the sound thread seldom calls the system.
class BufferedFile {
  public:
    explicit BufferedFile(InputFile file) : file_(std::move(file)), bytes_(kBufferBytes) {}
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    sf_count_t Length() const {
        struct stat info {};
        return ::fstat(file_.Descriptor(), &info) == 0 ? info.st_size : -1;
    }
    sf_count_t Tell() const { return start_ + static_cast<sf_count_t>(at_); }

    sf_count_t Seek(sf_count_t offset, int whence) {
        sf_count_t target = offset;
        if (whence == SEEK_CUR) target += Tell();
        if (whence == SEEK_END) {
            const sf_count_t length = Length();
            if (length < 0) return -1;
            target += length;
        }
        if (target < 0) return -1;
        if (target >= start_ && target <= start_ + static_cast<sf_count_t>(filled_)) {
            at_ = static_cast<std::size_t>(target - start_);
            return target;
        }
        if (::lseek(file_.Descriptor(), target, SEEK_SET) < 0) return -1;
        start_ = target;
        at_ = filled_ = 0;
        return target;
    }

    sf_count_t Read(void* into, sf_count_t count) {
        auto* out = static_cast<unsigned char*>(into);
        sf_count_t done = 0;
        while (done < count) {
            if (at_ == filled_ && !Refill()) break;
            const auto n = std::min(static_cast<std::size_t>(count - done), filled_ - at_);
            std::copy_n(bytes_.data() + at_, n, out + done);
            at_ += n;
            done += static_cast<sf_count_t>(n);
        }
        return done;
    }

  private:
    static constexpr std::size_t kBufferBytes = 32 * 1024;

    bool Refill() {
        start_ += static_cast<sf_count_t>(filled_);
        at_ = filled_ = 0;
        const std::optional<std::size_t> got =
            file_.Read({reinterpret_cast<char*>(bytes_.data()), bytes_.size()});
        if (!got || *got == 0) return false;
        filled_ = *got;
        return true;
    }

    InputFile file_;
    std::vector<unsigned char> bytes_;
    sf_count_t start_ = 0;  // where in the file the buffer's first byte stands
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
};

sf_count_t FileLength(void* file) {
    return static_cast<BufferedFile*>(file)->Length();
}
sf_count_t SeekFile(sf_count_t offset, int whence, void* file) {
    return static_cast<BufferedFile*>(file)->Seek(offset, whence);
}
sf_count_t ReadFile(void* bytes, sf_count_t count, void* file) {
    return static_cast<BufferedFile*>(file)->Read(bytes, count);
}
sf_count_t WriteNothing(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t TellFile(void* file) {
    return static_cast<BufferedFile*>(file)->Tell();
}

// A sound file through libsndfile, which reads WAV and, with mpg123, MP3.
class SndfileStream final : public SoundStream {
  public:
    explicit SndfileStream(InputFile file) : source_(std::move(file)) {}
    ~SndfileStream() override {
        if (file_ != nullptr) sf_close(file_);
    }
    SndfileStream(const SndfileStream&) = delete;
    SndfileStream& operator=(const SndfileStream&) = delete;

    bool Open() {
        SF_VIRTUAL_IO io{FileLength, SeekFile, ReadFile, WriteNothing, TellFile};
        SF_INFO info{};
        file_ = sf_open_virtual(&io, SFM_READ, &info, &source_);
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
    BufferedFile source_;
    SNDFILE* file_ = nullptr;
    std::int32_t channels_ = 0;
    std::int32_t rate_ = 0;
};

}  // namespace

std::unique_ptr<SoundStream> OpenSoundStream(const std::string& nativePath) {
    InputFile input = InputFile::Open(nativePath);
    if (!input.IsOpen()) return nullptr;
    auto stream = std::make_unique<SndfileStream>(std::move(input));
    if (!stream->Open()) return nullptr;
    return stream;
}

}  // namespace lapinor::platform
