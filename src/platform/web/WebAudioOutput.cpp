#include "platform/web/WebAudioOutput.h"

#include <emscripten.h>

#include "platform/AudioDecoder.h"

namespace lapinor::platform {
namespace {

// clang-format off
EM_JS(int, lapinor_open_sound_output, (void* output, int rate, int frames), {
    return Module.lapinorPage.openSound(output, rate, frames) ? 1 : 0;
});

EM_JS(void, lapinor_close_sound_output, (), {
    Module.lapinorPage.closeSound();
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(AudioSource& source) {
    std::unique_ptr<WebAudioOutput> output(new WebAudioOutput(source));
    if (lapinor_open_sound_output(output.get(), kAudioRate, kAudioBufferFrames) == 0) {
        // Returning here destroys the output, so closeSound also runs after an openSound that
        // failed.
        return nullptr;
    }
    return output;
}

WebAudioOutput::~WebAudioOutput() {
    lapinor_close_sound_output();
}

const float* WebAudioOutput::Render(std::int32_t frames) {
    buffer_.resize(static_cast<std::size_t>(frames) * kAudioChannels);
    source_.Render(buffer_.data(), frames);
    quietFrames_ = source_.Sounding() ? 0 : quietFrames_ + frames;
    return buffer_.data();
}

bool WebAudioOutput::Asleep() noexcept {
    SoundStarts* starts = source_.Starts();
    if (!starts) return false;
    if (!asleep_) {
        if (quietFrames_ < kQuietFramesBeforeSleep) return false;
        asleep_ = true;
        startsSeen_ = starts->Count();
    }
    if (starts->Count() == startsSeen_ && !source_.Sounding()) return true;
    asleep_ = false;
    quietFrames_ = 0;
    return false;
}

}  // namespace lapinor::platform

// The page's sound callback asks here for the next buffer of the output it was given.
extern "C" EMSCRIPTEN_KEEPALIVE const float* lapinor_render_sound(void* output, int frames) {
    return static_cast<lapinor::platform::WebAudioOutput*>(output)->Render(frames);
}

// The page asks here whether the output it was given sleeps through a silence: after each buffer
// it renders, and while asleep each time the game hands control back, to wake at a sound's start.
extern "C" EMSCRIPTEN_KEEPALIVE int lapinor_sound_asleep(void* output) {
    return static_cast<lapinor::platform::WebAudioOutput*>(output)->Asleep() ? 1 : 0;
}
