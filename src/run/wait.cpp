#include "run/wait.h"

namespace run {

void Wait(toolkit::Services& services, std::int32_t ms)
{
    const auto start = static_cast<std::uint32_t>(services.GetTickCount());
    std::uint32_t now = start;
    while (static_cast<std::int64_t>(now - start) < ms) {
        now = static_cast<std::uint32_t>(services.GetTickCount());
        // Sleep no later than the wait's due time, as the counter tells it.
        const std::int64_t remaining = ms - static_cast<std::int64_t>(now - start);
        services.PumpEvents(remaining > 0 ? remaining : 0);
    }
}

}  // namespace run
