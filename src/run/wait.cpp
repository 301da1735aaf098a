#include "run/wait.h"

namespace run {

Task<> Wait(Engine& engine, std::int32_t ms)
{
    const std::uint32_t start = engine.Counter();
    std::uint32_t now = start;
    while (static_cast<std::int64_t>(now - start) < ms) {
        now = engine.Counter();
        // Goes on no later than the wait's due time, as the counter tells it.
        const std::int64_t remaining = ms - static_cast<std::int64_t>(now - start);
        co_await engine.PassUntil(now, now + static_cast<std::uint32_t>(remaining > 0 ? remaining : 0));
    }
}

}  // namespace run
