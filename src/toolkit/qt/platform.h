#pragma once

#include <memory>

#include "toolkit/services.h"

namespace toolkit::qt {

// Milliseconds of the system's monotonic clock, the count since it started.
class SystemClock : public Clock {
public:
    std::uint32_t Milliseconds() override;
};

// Processes the toolkit's pending events. A pass that has to sleep blocks in
// the toolkit's own wait for events, woken by a precise timer at the limit,
// so a waiting program uses no processor time.
class ToolkitPump : public EventPump {
public:
    ToolkitPump();
    ~ToolkitPump() override;
    void Pump(std::int64_t sleepLimitMs) override;

private:
    class Alarm;
    std::unique_ptr<Alarm> alarm_;
};

}  // namespace toolkit::qt
