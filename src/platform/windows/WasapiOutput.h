#pragma once

#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/AudioOutput.h"

namespace lapinor::platform {

// The computer's default sound device through WASAPI in shared mode. A thread of its own, woken
// by the device whenever its buffer has room, pulls the source a buffer at a time; the device is
// found, written and given up on that thread alone.
class WasapiOutput final : public AudioOutput {
  public:
    // Nothing, with the reason, when there is no sound device; the game then runs silent.
    static std::unique_ptr<WasapiOutput> Open(AudioSource& source, std::string& error);
    // Stops the thread and waits for it, so the source outlives its last Render.
    ~WasapiOutput() override;
    WasapiOutput(const WasapiOutput&) = delete;
    WasapiOutput& operator=(const WasapiOutput&) = delete;

  private:
    explicit WasapiOutput(AudioSource& source);
    // The thread: opens the device, tells Open how that went, then plays until told to stop.
    void Play() noexcept;
    void Opened(const std::string& failure) noexcept;

    AudioSource& source_;
    void* stop_ = nullptr;              // an event: set when the output is dropped
    std::promise<std::string> opened_;  // empty when the device opened, else why not
    bool told_ = false;                 // whether `opened_` has been answered
    std::thread thread_;
};

}  // namespace lapinor::platform
