#include <windows.h>
// After windows.h, which they build on.
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <propvarutil.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/AudioDecoder.h"
#include "platform/windows/WavStream.h"
#include "platform/windows/Wide.h"

namespace lapinor::platform {
namespace {

using Microsoft::WRL::ComPtr;

constexpr DWORD kAudio = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);
// One read of the decoder is a few milliseconds of sound (an MP3 frame, a block of a WAV); a
// sample claiming more than this is no sound the game ships, and is not copied.
constexpr DWORD kMostBytesPerRead = 16 * 1024 * 1024;
// Reads that bring neither sound nor the end (gaps, format notices) before the stream is taken
// as ended: a decoder that only ever says "nothing yet" must not hold the sound thread forever.
constexpr int kMostEmptyReads = 64;

// Media Foundation's calls, looked up when the first sound opens rather than bound at the start:
// Windows' "N" editions come without Media Foundation, and there the game must start and play
// silent instead of failing to start at all for a missing DLL.
struct MediaFoundation {
    decltype(&::MFStartup) startup = nullptr;
    decltype(&::MFCreateFile) createFile = nullptr;
    decltype(&::MFCreateMediaType) createMediaType = nullptr;
    decltype(&::MFCreateSourceReaderFromByteStream) createSourceReader = nullptr;
};

template <typename Call>
void Find(HMODULE library, const char* name, Call& call) {
    if (library != nullptr)
        call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Media Foundation for the whole process, started with the first sound and kept to its end; null
// when this Windows has none.
const MediaFoundation* MediaFoundationStarted() {
    static const MediaFoundation* const started = []() -> const MediaFoundation* {
        static MediaFoundation calls;
        const HMODULE platform =
            LoadLibraryExW(L"mfplat.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        const HMODULE readers =
            LoadLibraryExW(L"mfreadwrite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        Find(platform, "MFStartup", calls.startup);
        Find(platform, "MFCreateFile", calls.createFile);
        Find(platform, "MFCreateMediaType", calls.createMediaType);
        Find(readers, "MFCreateSourceReaderFromByteStream", calls.createSourceReader);
        if (calls.startup == nullptr || calls.createFile == nullptr ||
            calls.createMediaType == nullptr || calls.createSourceReader == nullptr) {
            return nullptr;
        }
        return SUCCEEDED(calls.startup(MF_VERSION, MFSTARTUP_LITE)) ? &calls : nullptr;
    }();
    return started;
}

// COM on the calling thread, for as long as the thread lives. A thread that already chose its
// apartment (a window's, single-threaded) keeps it; Media Foundation's objects work in either.
bool ComOnThisThread() {
    struct Apartment {
        HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ~Apartment() {
            if (SUCCEEDED(result)) CoUninitialize();
        }
    };
    thread_local const Apartment apartment;
    return SUCCEEDED(apartment.result) || apartment.result == RPC_E_CHANGED_MODE;
}

// The file opened only when it is a file on a disk: a directory fails to open, and a device
// ("NUL", "COM1") or a pipe planted under a sound's name would feed the decoder without end or
// hold it waiting. While held without delete sharing the file cannot be renamed or replaced, so
// the decoder, which opens it again by name, reads this same file.
class CheckedFile {
  public:
    explicit CheckedFile(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~CheckedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    bool IsRegularFile() const {
        if (handle_ == INVALID_HANDLE_VALUE || GetFileType(handle_) != FILE_TYPE_DISK) return false;
        BY_HANDLE_FILE_INFORMATION info{};
        return GetFileInformationByHandle(handle_, &info) != 0 &&
               (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

    // The open file, for a reader that takes it over (and leaves INVALID_HANDLE_VALUE here).
    HANDLE& Handle() { return handle_; }

  private:
    HANDLE handle_;
};

// A sound file decoded by Media Foundation's source reader into 32-bit float samples in the
// file's own channels and rate: the MP3s, and WAVs of a codec's (the decoders Windows ships).
class MediaFoundationStream final : public SoundStream {
  public:
    MediaFoundationStream(const MediaFoundation& calls, ComPtr<IMFSourceReader> reader)
        : calls_(calls), reader_(std::move(reader)) {}

    // Asks for float samples and learns their layout; false when the file holds no sound the
    // system can decode that way.
    bool Open() {
        reader_->SetStreamSelection(static_cast<DWORD>(MF_SOURCE_READER_ALL_STREAMS), FALSE);
        if (FAILED(reader_->SetStreamSelection(kAudio, TRUE))) return false;
        ComPtr<IMFMediaType> wanted;
        if (FAILED(calls_.createMediaType(&wanted)) ||
            FAILED(wanted->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio)) ||
            FAILED(wanted->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_Float)) ||
            FAILED(reader_->SetCurrentMediaType(kAudio, nullptr, wanted.Get()))) {
            return false;
        }
        ComPtr<IMFMediaType> type;
        if (FAILED(reader_->GetCurrentMediaType(kAudio, &type))) return false;
        return Learn(type.Get(), channels_, rate_);
    }

    std::int32_t Channels() const override { return channels_; }
    std::int32_t Rate() const override { return rate_; }

    std::int64_t ReadFrames(float* samples, std::int32_t frames) override {
        const auto channels = static_cast<std::size_t>(channels_);
        std::size_t done = 0;
        try {
            while (done < static_cast<std::size_t>(frames)) {
                if (used_ == pending_.size() && !Decode()) break;
                const std::size_t take = std::min(static_cast<std::size_t>(frames) - done,
                                                  (pending_.size() - used_) / channels);
                std::copy_n(pending_.data() + used_, take * channels, samples + done * channels);
                used_ += take * channels;
                done += take;
            }
        } catch (const std::bad_alloc&) {
            // Out of memory on the sound thread: the sound ends here rather than the game.
            ended_ = true;
        }
        return static_cast<std::int64_t>(done);
    }

    void Rewind() override {
        PROPVARIANT start;
        InitPropVariantFromInt64(0, &start);
        const HRESULT result = reader_->SetCurrentPosition(GUID_NULL, start);
        PropVariantClear(&start);
        pending_.clear();
        used_ = 0;
        ended_ = FAILED(result);
    }

  private:
    // The channels and rate of float samples; false for any other layout.
    static bool Learn(IMFMediaType* type, std::int32_t& channels, std::int32_t& rate) {
        GUID subtype{};
        UINT32 count = 0, perSecond = 0, bits = 0;
        if (FAILED(type->GetGUID(MF_MT_SUBTYPE, &subtype)) || subtype != MFAudioFormat_Float ||
            FAILED(type->GetUINT32(MF_MT_AUDIO_NUM_CHANNELS, &count)) ||
            FAILED(type->GetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, &perSecond)) ||
            FAILED(type->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits)) || bits != 32 ||
            count == 0 || count > 0xFFFF || perSecond > 0x7FFFFFFF) {
            return false;
        }
        channels = static_cast<std::int32_t>(count);
        rate = static_cast<std::int32_t>(perSecond);
        return true;
    }

    // Replaces `pending_` with the decoder's next samples; false at the end of the sound, or
    // when the decoder fails or changes the layout it promised.
    bool Decode() {
        pending_.clear();
        used_ = 0;
        for (int empty = 0; !ended_ && empty < kMostEmptyReads; ++empty) {
            DWORD flags = 0;
            LONGLONG time = 0;
            ComPtr<IMFSample> sample;
            if (FAILED(reader_->ReadSample(kAudio, 0, nullptr, &flags, &time, &sample)) ||
                (flags & (MF_SOURCE_READERF_ERROR | MF_SOURCE_READERF_ENDOFSTREAM)) != 0 ||
                ((flags & MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED) != 0 && !SameLayout())) {
                break;
            }
            if (sample && Append(sample.Get())) return true;
        }
        ended_ = true;
        return false;
    }

    bool SameLayout() {
        ComPtr<IMFMediaType> type;
        std::int32_t channels = 0, rate = 0;
        return SUCCEEDED(reader_->GetCurrentMediaType(kAudio, &type)) &&
               Learn(type.Get(), channels, rate) && channels == channels_ && rate == rate_;
    }

    // Copies the sample's whole frames into `pending_`; false when it holds none.
    bool Append(IMFSample* sample) {
        ComPtr<IMFMediaBuffer> buffer;
        if (FAILED(sample->ConvertToContiguousBuffer(&buffer))) return false;
        BYTE* bytes = nullptr;
        DWORD length = 0;
        if (FAILED(buffer->Lock(&bytes, nullptr, &length))) return false;
        const std::size_t frameBytes = static_cast<std::size_t>(channels_) * sizeof(float);
        const std::size_t frames = std::min<DWORD>(length, kMostBytesPerRead) / frameBytes;
        try {
            pending_.resize(frames * static_cast<std::size_t>(channels_));
        } catch (...) {
            buffer->Unlock();
            throw;
        }
        std::memcpy(pending_.data(), bytes, frames * frameBytes);
        buffer->Unlock();
        return frames > 0;
    }

    const MediaFoundation& calls_;
    ComPtr<IMFSourceReader> reader_;
    std::int32_t channels_ = 0;
    std::int32_t rate_ = 0;
    std::vector<float> pending_;  // one read of the decoder, in the file's channel layout
    std::size_t used_ = 0;        // samples of `pending_` already handed out
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<SoundStream> OpenSoundStream(const std::string& nativePath) {
    try {
        const std::wstring path = Widen(nativePath);
        CheckedFile file(path);
        if (!file.IsRegularFile()) return nullptr;
        WavOpening wav = OpenPlainWav(file.Handle());
        if (wav.plain) return std::move(wav.stream);
        if (!ComOnThisThread()) return nullptr;
        const MediaFoundation* calls = MediaFoundationStarted();
        if (calls == nullptr) return nullptr;
        ComPtr<IMFByteStream> bytes;
        if (FAILED(calls->createFile(MF_ACCESSMODE_READ, MF_OPENMODE_FAIL_IF_NOT_EXIST,
                                     MF_FILEFLAGS_NONE, path.c_str(), &bytes))) {
            return nullptr;
        }
        ComPtr<IMFSourceReader> reader;
        if (FAILED(calls->createSourceReader(bytes.Get(), nullptr, &reader))) return nullptr;
        auto stream = std::make_unique<MediaFoundationStream>(*calls, std::move(reader));
        if (!stream->Open()) return nullptr;
        return stream;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace lapinor::platform
