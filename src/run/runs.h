#pragma once

#include "run/run_form.h"

namespace run {

// The four runs. Each resets the window, then takes one step for each `i`
// from 378 down to 102, and ends early when a handler run nested in its
// event processing has left `i` below 102.
void BicycleAutomatic(RunForm& f);
void BicycleManual(RunForm& f);
void TwoMoverAutomatic(RunForm& f);
void TwoMoverManual(RunForm& f);

}  // namespace run
