#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"

namespace lapinor::platform {

// The computer's sound device through SDL; it pulls the source on SDL's audio thread.
class SdlAudioOutput final : public AudioOutput {
  public:
    // Nothing, with the reason, when there is no sound device; the game then runs silent.
    static std::unique_ptr<SdlAudioOutput> Open(AudioSource& source, std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  private:
    SdlAudioOutput(AudioSource& source) : source_(source) {}
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    AudioSource& source_;
    std::uint32_t device_ = 0;
};

}  // namespace lapinor::platform
