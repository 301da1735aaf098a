#pragma once

#include "run/run_form.h"

namespace run {

// The four runs, each a coroutine of the engine. Each resets the window, then takes one step for each `i`
// from 378 down to 102, and ends early when a handler run nested in its
// event processing has left `i` below 102.
Task<> BicycleAutomatic(RunForm& f);
Task<> BicycleManual(RunForm& f);
Task<> TwoMoverAutomatic(RunForm& f);
Task<> TwoMoverManual(RunForm& f);

}  // namespace run
