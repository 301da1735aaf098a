#pragma once

// What the program needs of the platform besides its window: the tick
// counter, a wake from the one event loop at a reading of that counter, and
// ending the program. The clock and the loop can be replaced, so a test can
// drive a whole run in milliseconds and cross the counter's wrap.

#include <cstdint>
#include <functional>

namespace toolkit {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic clock, wrapping modulo 2^32.
    virtual std::uint32_t Milliseconds() = 0;
};

// The toolkit's one event loop, entered once (Application::Exec).
class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Asks for one call of the wake handler from the loop, after the events
    // queued by then, at the first moment the clock reads `reading` or later:
    // a reading not ahead of the clock's (modulo 2^32, within 2^31) is due
    // at once. A later request replaces an earlier one.
    virtual void WakeAt(std::uint32_t reading) = 0;
    // Ends the loop: Exec returns 0 once the handler that asked has
    // returned, and no wake comes afterwards.
    virtual void Quit() = 0;

    void OnWake(std::function<void()> woken) { woken_ = std::move(woken); }

protected:
    void Woken()
    {
        if (woken_)
            woken_();
    }

private:
    std::function<void()> woken_;
};

class Services {
public:
    Services(Clock& clock, EventLoop& loop) : clock_(&clock), loop_(&loop) {}

    // The counter read as a signed 32-bit value, as callers keep it.
    std::int32_t GetTickCount() { return static_cast<std::int32_t>(clock_->Milliseconds()); }
    std::uint32_t Counter() { return clock_->Milliseconds(); }
    void WakeAt(std::uint32_t reading) { loop_->WakeAt(reading); }
    void OnWake(std::function<void()> woken)
    {
        woken_ = std::move(woken);
        loop_->OnWake(woken_);
    }
    // Ends the program: the event loop ends once the handler returns.
    void EndProgram()
    {
        if (end_)
            end_();
        loop_->Quit();
    }

    void SetClock(Clock& clock) { clock_ = &clock; }
    // The wake handler goes with the program to the new loop.
    void SetLoop(EventLoop& loop)
    {
        loop_->OnWake(nullptr);
        loop_ = &loop;
        loop_->OnWake(woken_);
    }
    // What the program does as it ends, before the loop ends.
    void SetEnd(std::function<void()> end) { end_ = std::move(end); }

private:
    Clock* clock_;
    EventLoop* loop_;
    std::function<void()> woken_;
    std::function<void()> end_;
};

}  // namespace toolkit
