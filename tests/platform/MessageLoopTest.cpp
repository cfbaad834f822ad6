#include "platform/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessWindow.h"

namespace lapinor::platform {
namespace {

// Writes down what the loop hands it, in order.
struct Recorder : WindowHandler {
    std::vector<std::string> log;
    std::int64_t idles = 0;
    bool answer = false;  // what the idle pass answers when asked whether it is done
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
        done = answer;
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

// A handler that is done is called again only for something that can have changed the frame: a
// message, a tick of a timer that says it shows, the window woken (here, resized).
TEST(MessageLoop, ADoneHandlerPaintsAgainOnlyForWhatCanChangeTheFrame) {
    HeadlessWindow window(1);
    Recorder recorder;
    recorder.answer = true;
    MessageLoop loop(window, recorder);
    bool shows = false;
    loop.AddTimer(
        100, true, [&] { recorder.log.push_back("tick"); }, [&] { return shows; });
    loop.RunUntil(350);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"idle", "tick", "tick", "tick"}));
    recorder.log.clear();
    shows = true;
    loop.RunUntil(450);
    window.PostKeyDown(vkP);
    loop.RunUntil(460);
    window.Resize(800, 600);
    loop.RunUntil(470);
    loop.Invalidate();
    loop.RunUntil(480);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"tick", "idle", "key80", "idle", "idle", "idle"}));
}

// A paced timer's quiet ticks keep their idle pass, to the display's pace as every pass, and
// the handler learns in it that nothing new is to be painted; a tick that shows, a message and
// the window woken are something new.
TEST(MessageLoop, QuietTicksOfAPacedTimerHaveTheirPassWithNothingNew) {
    HeadlessWindow window(1);
    window.SetRefreshRate(60);
    struct Passes : Recorder {
        MessageLoop* loop = nullptr;
        void OnIdle(bool& done) override {
            log.push_back((loop->FrameMayHaveChanged() ? "paint " : "pass ") +
                          std::to_string(loop->window().Now()));
            done = true;
        }
    } passes;
    MessageLoop loop(window, passes);
    passes.loop = &loop;
    bool shows = false;
    loop.AddTimer(
        20, true, [&] { passes.log.push_back("tick"); }, [&] { return shows; }, QuietTick::paced);
    loop.RunUntil(10);
    window.PostKeyDown(vkP);  // between two refreshes: the pass waits for the next
    loop.RunUntil(75);
    shows = true;
    loop.RunUntil(85);
    shows = false;
    window.Resize(800, 600);  // before the next refresh, and a quiet tick with it
    loop.RunUntil(105);
    EXPECT_EQ(passes.log, (std::vector<std::string>{"paint 0", "key80", "paint 16", "tick",
                                                    "pass 33", "tick", "pass 50", "tick", "pass 66",
                                                    "tick", "paint 83", "tick", "paint 100"}));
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

// Ticks come exactly when they did without pacing, idle passes no oftener than the display
// refreshes: exactly its rate in a second, a 60 Hz one alternating 16 and 17 ms.
TEST(MessageLoop, IdlePassesKeepToTheDisplaysRefreshAndTimersToTheirOwnTimes) {
    for (std::int32_t rate : {50, 60, 144}) {
        HeadlessWindow window(1);
        window.SetRefreshRate(rate);
        Recorder recorder;
        MessageLoop loop(window, recorder);
        std::vector<std::int64_t> ticks;
        loop.AddTimer(20, true, [&] { ticks.push_back(window.Now()); });
        loop.RunUntil(1000);
        EXPECT_EQ(recorder.idles, rate);
        ASSERT_EQ(ticks.size(), 49u) << rate;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            ASSERT_EQ(ticks[i], 20 * static_cast<std::int64_t>(i + 1)) << rate;
        }
    }
}

TEST(MessageLoop, AFrameLateByMoreThanARefreshSetsANewRhythmInsteadOfABurst) {
    HeadlessWindow window(1);
    window.SetRefreshRate(60);
    Recorder recorder;
    MessageLoop loop(window, recorder);
    loop.RunUntil(100);
    EXPECT_EQ(recorder.idles, 6);  // at 0, 16, 33, 50, 66 and 83
    window.Stall(100);
    loop.RunUntil(250);
    EXPECT_EQ(recorder.idles, 9);  // at 200, 216 and 233
}

TEST(MessageLoop, InputWaitsForNoRefresh) {
    HeadlessWindow window(1);
    window.SetRefreshRate(60);
    Recorder recorder;
    MessageLoop loop(window, recorder);
    loop.Step();  // the frame at 0
    loop.Step();  // sleeps towards the next
    window.PostKeyDown(vkP);
    const std::int64_t pressed = window.Now();
    loop.Step();
    EXPECT_EQ(recorder.log.back(), "key80");
    EXPECT_EQ(window.Now(), pressed);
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
