#pragma once

#include <memory>

#include "toolkit/services.h"

namespace toolkit::qt {

// Milliseconds of the system's monotonic clock, the count since it started.
class SystemClock : public Clock {
public:
    std::uint32_t Milliseconds() override;
};

// The toolkit's event loop, which wakes the program by a precise timer at
// the reading asked for: between wakes the program sleeps in the toolkit's
// own wait for events and uses no processor time.
class ToolkitLoop : public EventLoop {
public:
    ToolkitLoop();
    ~ToolkitLoop() override;
    void WakeAt(std::uint32_t reading) override;
    void Quit() override;

private:
    class Alarm;
    std::unique_ptr<Alarm> alarm_;
    bool ended_ = false;
};

}  // namespace toolkit::qt
