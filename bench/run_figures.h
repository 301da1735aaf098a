#pragma once

#include "figures.h"

namespace bench {

// The figures of runs in this process, all on one window: pacing at three
// speeds, processor use during a run and at a stop, and the run beside the
// plain Qt program's (processor use, and instructions a step).
void MeasureRuns(Report& report, const char* programName);

}  // namespace bench
