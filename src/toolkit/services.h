#pragma once

// What the program needs of the platform besides its window: the tick
// counter, processing of pending events, and ending the program. The clock
// and the event pump can be replaced, so a test can drive a whole run in
// milliseconds and cross the counter's wrap.

#include <cstdint>
#include <functional>

namespace toolkit {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic clock, wrapping modulo 2^32.
    virtual std::uint32_t Milliseconds() = 0;
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Processes every pending event, the handlers of clicks running nested in
    // the caller. When nothing was pending it sleeps until an event arrives,
    // but no longer than sleepLimitMs (kNoLimit: as long as it takes; 0: not at all).
    virtual void Pump(std::int64_t sleepLimitMs) = 0;
    static constexpr std::int64_t kNoLimit = -1;
};

class Services {
public:
    Services(Clock& clock, EventPump& pump) : clock_(&clock), pump_(&pump) {}

    // The counter read as a signed 32-bit value, as callers keep it.
    std::int32_t GetTickCount() { return static_cast<std::int32_t>(clock_->Milliseconds()); }
    void PumpEvents(std::int64_t sleepLimitMs = 0) { pump_->Pump(sleepLimitMs); }
    // Ends the program at once; no statement after the call runs.
    [[noreturn]] void EndProgram();

    void SetClock(Clock& clock) { clock_ = &clock; }
    void SetPump(EventPump& pump) { pump_ = &pump; }
    // Replaces how the program ends; the replacement must not return.
    void SetEnd(std::function<void()> end) { end_ = std::move(end); }

private:
    Clock* clock_;
    EventPump* pump_;
    std::function<void()> end_;
};

}  // namespace toolkit
