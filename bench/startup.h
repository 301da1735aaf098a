#pragma once

#include "clocks.h"
#include "figures.h"

namespace bench {

// The child's side: builds and shows the window, prints the steady-clock
// times of entering main and of the end of the first paint of the form, then
// does one full run at "01" so that the peak memory covers a run's drawing.
int StartupChild(const char* programName, Ns enteredMain);

// Starts this program afresh with --startup several times and adds the
// median time from spawning to the first painted window, and the peak
// resident memory of the children.
void MeasureStartup(Report& report);

}  // namespace bench
