#include "platform/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/HeadlessWindow.h"

namespace lapinor::platform {
namespace {

// Writes down what the loop hands it, in order.
struct Recorder : WindowHandler {
    std::vector<std::string> log;
    std::int64_t idles = 0;
    void OnKeyDown(std::uint16_t key, ShiftState) override {
        log.push_back("key" + std::to_string(key));
    }
    void OnKeyUp(std::uint16_t, ShiftState) override {}
    void OnKeyPress(unsigned char) override {}
    void OnMouseMove(ShiftState, std::int32_t, std::int32_t) override {}
    void OnMouseDown(MouseButton, ShiftState, std::int32_t, std::int32_t) override {}
    void OnMinimize() override {}
    void OnRestore() override {}
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnIdle(bool& done) override {
        ++idles;
        log.push_back("idle");
        done = false;
    }
};

TEST(MessageLoop, InputComesFirstThenDueTimersThenIdle) {
    HeadlessWindow window(1);
    Recorder recorder;
    MessageLoop loop(window, recorder);
    loop.AddTimer(10, true, [&] { recorder.log.push_back("tick"); });
    window.Stall(10);
    window.PostKeyDown(vkP);
    loop.Step();
    loop.Step();
    loop.Step();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"key80", "tick", "idle"}));
}

TEST(MessageLoop, LateTickFiresOnceAndKeepsItsRhythm) {
    HeadlessWindow window(1);
    Recorder recorder;
    MessageLoop loop(window, recorder);
    std::vector<std::int64_t> ticks;
    loop.AddTimer(20, true, [&] { ticks.push_back(window.Now()); });
    loop.RunUntil(41);
    ASSERT_EQ(ticks, (std::vector<std::int64_t>{20, 40}));
    window.Stall(100);  // one slow frame covers five periods
    loop.RunUntil(window.Now() + 20);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{20, 40, 141, 160}));
}

TEST(MessageLoop, SlowFramesDelayTicks) {
    HeadlessWindow window(30);  // every frame takes longer than a tick
    Recorder recorder;
    MessageLoop loop(window, recorder);
    std::int32_t ticks = 0;
    loop.AddTimer(20, true, [&] { ++ticks; });
    loop.RunUntil(600);
    EXPECT_EQ(ticks, 19);  // one per 30 ms frame, not the thirty that 600 ms would hold
}

TEST(MessageLoop, SwitchedOffTimerStaysSilentAndRestartsItsPeriodWhenSwitchedOn) {
    HeadlessWindow window(1);
    Recorder recorder;
    MessageLoop loop(window, recorder);
    std::vector<std::int64_t> ticks;
    Timer& timer = loop.AddTimer(20, true, [&] { ticks.push_back(window.Now()); });
    timer.SetEnabled(false);
    loop.RunUntil(105);
    EXPECT_TRUE(ticks.empty());
    timer.SetEnabled(true);
    timer.SetEnabled(true);  // switching on a running timer changes nothing
    loop.RunUntil(150);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{125, 145}));
}

TEST(MessageLoop, QuitEndsTheLoop) {
    HeadlessWindow window(1);
    Recorder recorder;
    MessageLoop loop(window, recorder);
    window.PostWindowEvent(EventKind::quit);
    window.PostKeyDown(vkP);
    loop.Run();
    EXPECT_TRUE(loop.Terminated());
    EXPECT_TRUE(recorder.log.empty());
}

}  // namespace
}  // namespace lapinor::platform
