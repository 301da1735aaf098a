#pragma once

// A clock that moves only when told, and an event pump that sleeps by moving
// that clock and lets a test act inside the pass, as a user's click would.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "toolkit/services.h"

namespace testing {

class FakeClock : public toolkit::Clock {
public:
    explicit FakeClock(std::uint32_t start = 1000) : now(start) {}
    std::uint32_t Milliseconds() override { return now; }
    std::uint32_t now;
};

// What a pass past ScriptedPump::passLimit throws, so that a wait that would
// never end fails at once. Only for a caller that has no toolkit code
// between the pump and the test: the exception has to unwind through it.
struct RunawayWait : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedPump : public toolkit::EventPump {
public:
    explicit ScriptedPump(FakeClock& clock) : clock_(clock) {}

    // Runs in every pass, after the clock has moved; may click buttons.
    std::function<void(std::int64_t sleepLimit)> onPass;
    // A pass that would sleep without limit (a checkpoint) and that onPass
    // leaves unanswered gets this; by default it presses nothing.
    std::function<void()> onIdle;

    int passes = 0;
    // How far a pass that may sleep moves the clock: its limit, or this when
    // it has none. 0 keeps the limit.
    std::int64_t stepMs = 0;
    // More passes than this throw RunawayWait; 0: no limit.
    int passLimit = 0;

    void Pump(std::int64_t sleepLimit) override
    {
        if (passLimit > 0 && passes >= passLimit)
            throw RunawayWait("still waiting after " + std::to_string(passes) + " passes");
        ++passes;
        if (sleepLimit > 0)
            clock_.now += static_cast<std::uint32_t>(stepMs > 0 ? stepMs : sleepLimit);
        if (onPass)
            onPass(sleepLimit);
        if (sleepLimit == kNoLimit && onIdle)
            onIdle();
    }

private:
    FakeClock& clock_;
};

}  // namespace testing
