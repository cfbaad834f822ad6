#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioOutput.h"

namespace lapinor::platform {

// The browser's sound output (Web Audio). The page asks for the mixer's sound a buffer at a time
// and plays it; browsers let a page sound only after the player's first key or click, so until
// then the page holds its output back and nothing is lost or reported.
class WebAudioOutput final : public AudioOutput {
  public:
    // Nothing where the page has no Web Audio; the game then runs silent.
    static std::unique_ptr<WebAudioOutput> Open(AudioSource& source);
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // The next `frames` stereo frames, interleaved, for the page to play.
    const float* Render(std::int32_t frames);
    // Whether the page is to stop asking for sound: the mixer has been quiet for a quarter second
    // and nothing has started since. The first answer no after a sleep means a sound started, and
    // the next Render begins with its first sample.
    bool Asleep() noexcept;

  private:
    explicit WebAudioOutput(AudioSource& source) : source_(source) {}

    AudioSource& source_;
    std::vector<float> buffer_;
    std::int32_t quietFrames_ = 0;
    bool asleep_ = false;
    std::uint32_t startsSeen_ = 0;
};

}  // namespace lapinor::platform
