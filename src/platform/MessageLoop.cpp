/*
 * Each step does one thing: handles a waiting event, else runs the most overdue timer, else gives
 * an idle pass that the pacer spaces to the display's refresh, or sleeps. Two flags carry over
 * between steps: stale_ asks for an idle pass, and changed_ tells the handler whether the frame
 * can differ. Events, ticks that show and early wake-ups set both; a paced quiet tick sets stale_
 * alone. An idle pass clears both once the handler reports it is done.
 */
#include "platform/MessageLoop.h"

#include <algorithm>

namespace lapinor::platform {

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;  // switching on a running timer does not restart its period
    enabled_ = enabled;
    if (enabled_) due_ = loop_.window().Now() + interval_;
}

void Timer::SetInterval(std::int32_t interval) {
    // At least 1, because Step divides by the interval.
    interval_ = std::max(interval, 1);
    // A running timer starts a full new period from now, even when the interval is the same.
    if (enabled_) due_ = loop_.window().Now() + interval_;
}

Timer& MessageLoop::AddTimer(std::int32_t interval, bool enabled, std::function<void()> onTimer,
                             std::function<bool()> shows, QuietTick quiet) {
    // Held by pointer, so the returned reference stays good when the vector grows.
    timers_.push_back(std::unique_ptr<Timer>(
        new Timer(*this, std::max(interval, 1), std::move(onTimer), std::move(shows), quiet)));
    timers_.back()->SetEnabled(enabled);
    return *timers_.back();
}

Timer* MessageLoop::DueTimer(std::int64_t now) {
    Timer* earliest = nullptr;
    for (auto& timer : timers_) {
        // On equal due times the timer added first wins, as the comparison is strict.
        if (timer->enabled_ && timer->due_ <= now && (!earliest || timer->due_ < earliest->due_)) {
            earliest = timer.get();
        }
    }
    return earliest;
}

std::int64_t MessageLoop::NextDue() const {
    std::int64_t next = kForever;
    for (const auto& timer : timers_) {
        if (timer->enabled_) next = std::min(next, timer->due_);
    }
    return next;
}

bool MessageLoop::Step(std::int64_t horizon) {
    if (terminated_) return false;
    Event event;
    if (window_.NextEvent(event)) {
        stale_ = changed_ = true;
        Dispatch(event);
        return !terminated_;
    }
    std::int64_t now = window_.Now();
    if (Timer* timer = DueTimer(now)) {
        // The next tick keeps to the timer's rhythm; whatever fell due meanwhile is dropped.
        std::int64_t missed = (now - timer->due_) / timer->interval_ + 1;
        // With interval 100, due at 1000 and now 1250, missed is 3 and the next tick is due at
        // 1300. This is set before the callback runs, so a callback that changes its own timer has
        // the last word.
        timer->due_ += missed * timer->interval_;
        timer->onTimer_();
        if (!timer->shows_ || timer->shows_()) {
            stale_ = changed_ = true;
        } else if (timer->quiet_ == QuietTick::paced) {
            // changed_ is left alone, so a change still waiting to be painted is not forgotten.
            stale_ = true;
        }
        return !terminated_;
    }
    if (!stale_) {
        WaitUntil(std::min(NextDue(), horizon));
        return !terminated_;
    }
    pacer_.SetRate(window_.RefreshRate());
    if (!pacer_.Due(now)) {
        WaitUntil(std::min({NextDue(), pacer_.NextFrame(), horizon}));
        return !terminated_;
    }
    pacer_.Begin(now);
    bool done = false;
    handler_.OnIdle(done);
    stale_ = !done;
    changed_ = !done;
    window_.AfterIdle(NextDue());
    // Waits only after the flags are cleared, since an early wake-up sets them again.
    if (done) WaitUntil(std::min(NextDue(), horizon));
    return !terminated_;
}

// A window that wakes the loop before the time asked has something of its own: a message, or a
// change to show without one (uncovered, resized, the page's work).
void MessageLoop::WaitUntil(std::int64_t until) {
    window_.Wait(until);
    if (window_.Now() < until) stale_ = changed_ = true;
}

void MessageLoop::Run() {
    while (Step()) {
    }
}

void MessageLoop::RunUntil(std::int64_t time) {
    while (!terminated_ && window_.Now() < time) Step(time);
}

void MessageLoop::Dispatch(const Event& event) {
    switch (event.kind) {
        case EventKind::keyDown:
            return handler_.OnKeyDown(event.key, event.shift);
        case EventKind::keyUp:
            return handler_.OnKeyUp(event.key, event.shift);
        case EventKind::keyPress:
            return handler_.OnKeyPress(event.ch);
        case EventKind::mouseMove:
            return handler_.OnMouseMove(event.shift, event.x, event.y);
        case EventKind::mouseDown:
            return handler_.OnMouseDown(event.button, event.shift, event.x, event.y);
        case EventKind::minimize:
            return handler_.OnMinimize();
        case EventKind::restore:
            return handler_.OnRestore();
        case EventKind::activate:
            return handler_.OnActivate();
        case EventKind::deactivate:
            return handler_.OnDeactivate();
        case EventKind::quit:
            return Terminate();
    }
}

}  // namespace lapinor::platform
