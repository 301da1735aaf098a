#pragma once

#include "figures.h"

namespace bench {

// The figures of runs in this process, all on one window: pacing at three
// speeds, processor use of the program's pump and of a spinning one, step
// cost, the lateness of single waits, and processor use at a checkpoint.
void MeasureRuns(Report& report, const char* programName);

}  // namespace bench
