#pragma once

// A clock that moves only when told, and an event loop that moves that clock
// to each wake the program asks for and lets a test act in every pass, as a
// user's click would.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/services.h"

namespace testing {

class FakeClock : public toolkit::Clock {
public:
    explicit FakeClock(std::uint32_t start = 1000) : now(start) {}
    std::uint32_t Milliseconds() override { return now; }
    std::uint32_t now;
};

// What a pass past FakeLoop::passLimit throws, so that a wait that would
// never end fails at once. It unwinds only through the loop, never a run.
struct RunawayWait : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The limit a pass is given when nothing is due: it waits for a click.
inline constexpr std::int64_t kNoLimit = -1;

class FakeLoop : public toolkit::EventLoop {
public:
    explicit FakeLoop(FakeClock& clock) : clock_(clock) {}

    // Runs in every pass, after the clock has moved and before the program
    // is woken, with how far the wake asked for was ahead when the pass began
    // (kNoLimit: none was asked for); may click buttons.
    std::function<void(std::int64_t limit)> onPass;
    // A pass with nothing due that onPass leaves with nothing due gets this;
    // by default it presses nothing, and the loop ends without counting it.
    std::function<void()> onIdle;

    // How many runs are in progress: with none, and nothing due, the loop
    // ends; with some, a pass with nothing due waits for a click.
    std::function<std::size_t()> runsInProgress;

    int passes = 0;
    // How far a pass moves the clock towards the wake: all the way, or this
    // much where it is less; the program is woken all the same, early.
    std::int64_t stepMs = 0;
    // More passes than this throw RunawayWait; 0: no limit.
    int passLimit = 0;
    // Every reading asked for, in order.
    std::vector<std::uint32_t> asked;
    bool quit = false;

    void WakeAt(std::uint32_t reading) override
    {
        asked.push_back(reading);
        due_ = reading;
        armed_ = true;
    }
    void Quit() override { quit = true; }

    // Passes until nothing is due and no click makes anything due, or Quit.
    void Run()
    {
        struct Running {
            bool& running;
            explicit Running(bool& r) : running(r) { running = true; }
            ~Running() { running = false; }
        } const inside(running_);
        while (!quit) {
            if (passLimit > 0 && passes >= passLimit)
                throw RunawayWait("still waiting after " + std::to_string(passes) + " passes");
            if (!armed_ && !(runsInProgress && runsInProgress() > 0))
                return;
            ++passes;
            if (!armed_) {
                if (onPass)
                    onPass(kNoLimit);
                if (!armed_ && onIdle)
                    onIdle();
                if (armed_)
                    continue;
                // Nothing will ever be due: the loop would sleep for good.
                --passes;
                return;
            }
            armed_ = false;
            const std::int64_t ahead = static_cast<std::int32_t>(due_ - clock_.now);
            if (ahead > 0)
                clock_.now += static_cast<std::uint32_t>(stepMs > 0 && stepMs < ahead ? stepMs : ahead);
            if (onPass)
                onPass(ahead > 0 ? ahead : 0);
            if (!quit)
                Woken();
        }
    }

    bool armed() const { return armed_; }
    // Whether Run is on the stack: a click then comes in one of its passes.
    bool running() const { return running_; }
    std::uint32_t due() const { return due_; }

private:
    FakeClock& clock_;
    std::uint32_t due_ = 0;
    bool armed_ = false;
    bool running_ = false;
};

}  // namespace testing
