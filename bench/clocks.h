#pragma once

// The two clocks every figure is read from, in nanoseconds.

#include <chrono>
#include <cstdint>
#include <ctime>

namespace bench {

using Ns = std::int64_t;

// The steady clock the program's tick counter is made from.
inline Ns SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Processor time of the whole process, every thread, user and system.
inline Ns CpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return Ns{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace bench
