#pragma once

#include <cstdint>

#include "run/engine.h"
#include "run/task.h"

namespace run {

// Returns once ms milliseconds have passed since the call, processing window
// events meanwhile; with ms of 0 or less it returns at once and processes none.
// Elapsed time is the 32-bit difference of two counter readings, so a wait
// across the counter's wrap lasts its full time.
Task<> Wait(Engine& engine, std::int32_t ms);

}  // namespace run
