#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "platform/AudioOutput.h"
#include "platform/headless/HeadlessAudioOutput.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/GameFolder.h"

namespace lapinor::testing {

// The whole game on the headless window, started in its own empty folder.
struct TestGame {
    explicit TestGame(std::int32_t frameMs = 5, bool start = true);

    GameFolder folder;
    platform::HeadlessWindow window;
    std::unique_ptr<Application> app;
    // The game's sound device, played as the virtual clock moves on; owned by `app`.
    platform::HeadlessAudioOutput* audio = nullptr;

    void Start() { app->Start(); }
    // Runs the event loop for `ms` of virtual time, the sound device keeping up after each step.
    void RunFor(std::int64_t ms);
    // Handles what is queued and the timers due now, then one idle pass. For frames back to back
    // only: with a refresh rate given to the window the next frame may not be due yet, and
    // RunFor is the way to let time pass.
    void Pump();
};

}  // namespace lapinor::testing
