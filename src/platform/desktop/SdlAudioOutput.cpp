#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/AudioOutput.h"
#include "platform/desktop/SdlAudioOutput.h"

namespace lapinor::platform {

namespace {

// The sound libraries under SDL write their own complaints to stderr while they look for a
// device; a machine without sound is normal for the game, so they are kept quiet meanwhile.
class QuietStderr {
  public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioSource& source, std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(source));
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = kAudioBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants behind this format.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a callback that is running, so the players outlive the last one; one
    // asleep for want of sound would hold SDL's lock forever, so it is woken first.
    closing_.store(true);
    if (SoundStarts* starts = source_.Starts()) starts->Signal();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const auto frames = static_cast<std::int32_t>(bytes / (kAudioChannels * sizeof(float)));
    output->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::Fill(float* stereo, std::int32_t frames) noexcept {
    if (quietFrames_ >= kQuietFramesBeforeSleep) SleepUntilSound();
    if (closing_.load()) {
        std::fill_n(stereo, static_cast<std::size_t>(frames) * kAudioChannels, 0.0f);
        return;
    }
    // Mixed now, whenever now is: what follows a sleep starts with the first sample of the sound
    // that woke it, right after the silence the device played last.
    source_.Render(stereo, frames);
    quietFrames_ = source_.Sounding() ? 0 : quietFrames_ + frames;
}

void SdlAudioOutput::SleepUntilSound() noexcept {
    quietFrames_ = 0;
    SoundStarts* starts = source_.Starts();
    if (!starts) return;
    // Counted before asking: a start signalled later moves the count past `seen`, and one
    // signalled earlier has already made the source sounding.
    const std::uint32_t seen = starts->Count();
    if (source_.Sounding()) return;
    while (!closing_.load() && starts->Count() == seen) starts->WaitPast(seen);
}

}  // namespace lapinor::platform
