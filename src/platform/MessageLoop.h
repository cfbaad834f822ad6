#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Events.h"
#include "platform/FramePacer.h"
#include "platform/Window.h"

namespace lapinor::platform {

class MessageLoop;

// What a tick that does not show leaves of the loop's rhythm: nothing, the loop sleeping on as if
// it had not come; or its idle pass as ever, kept to the display's refresh, in which the handler
// learns that the frame shows nothing new. Paced, the frames that follow go up at the very
// moments they would if every tick showed.
enum class QuietTick : std::uint8_t { sleeps, paced };

// A periodic timer whose ticks arrive through the loop like any other message. A tick that comes
// late fires once; the ones it missed are not made up. A timer whose ticks show on the frame only
// now and then says when they do; the frame is composed anew after those ticks alone.
class Timer {
  public:
    std::int32_t Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetInterval(std::int32_t interval);

  private:
    friend class MessageLoop;
    Timer(MessageLoop& loop, std::int32_t interval, std::function<void()> onTimer,
          std::function<bool()> shows, QuietTick quiet)
        : loop_(loop),
          interval_(interval),
          onTimer_(std::move(onTimer)),
          shows_(std::move(shows)),
          quiet_(quiet) {}

    MessageLoop& loop_;
    std::int32_t interval_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
    std::function<void()> onTimer_;
    std::function<bool()> shows_;  // none: every tick may change the frame
    QuietTick quiet_;
};

// One thread, one message at a time: input and window messages first, then a due timer, and
// only when neither waits, the idle handler, which paints a frame: no oftener than the display
// refreshes, the loop sleeping in between until a message, a timer or the next refresh. A handler
// that says it is done sleeps until the next message or timer, which alone can give it more to do;
// it is not called again before a message, a tick that shows, or the window waking the loop
// early (uncovered, resized, or the page's own work) gives it something new to paint, or a quiet
// tick of a paced timer gives it a pass with nothing new.
class MessageLoop {
  public:
    static constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

    MessageLoop(Window& window, WindowHandler& handler) : window_(window), handler_(handler) {}

    Timer& AddTimer(std::int32_t interval, bool enabled, std::function<void()> onTimer,
                    std::function<bool()> shows = {}, QuietTick quiet = QuietTick::sleeps);

    // Handles one message or one idle pass, never waiting past `horizon`; false once terminated.
    bool Step(std::int64_t horizon = kForever);
    void Run();
    // Runs until the window's clock reaches `time` (for a clock that tests move).
    void RunUntil(std::int64_t time);

    // Something the loop did not see changed what the frame shows: the next idle pass paints.
    void Invalidate() { stale_ = changed_ = true; }
    // For the idle handler: whether anything since the last idle pass can have changed what the
    // frame shows (a message, a tick that shows, the window woken); not when only quiet ticks
    // came.
    bool FrameMayHaveChanged() const { return changed_; }

    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    Window& window() { return window_; }

  private:
    friend class Timer;
    void Dispatch(const Event& event);
    void WaitUntil(std::int64_t until);
    Timer* DueTimer(std::int64_t now);
    std::int64_t NextDue() const;

    Window& window_;
    WindowHandler& handler_;
    std::vector<std::unique_ptr<Timer>> timers_;
    FramePacer pacer_;
    bool terminated_ = false;
    bool stale_ = true;    // an idle pass is due: something may have changed, or a quiet tick came
    bool changed_ = true;  // something may have changed since the handler last painted
};

}  // namespace lapinor::platform
