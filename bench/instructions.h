// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace bench {

struct StepInstructions {
    double program;    // instructions a step of the program's warm run at "20"
    double reference;  // the same of the plain Qt program's, in the same process
};

// Runs this benchmark's --profile-run under callgrind, on this process's
// platform, and reads the instructions of the two profiled runs; nothing
// where valgrind is not installed or the run fails, with the reason in `why`.
std::optional<StepInstructions> MeasureStepInstructions(std::string& why);

// The child's side (--profile-run): a warm-up run at "01", then one
// automatic two-mover run at "20" inside ProfiledRun; then the same of the
// plain Qt program, its run at "20" inside ProfiledReferenceRun, so that
// callgrind, told to collect only there, counts the steps of both.
int ProfileRun(const char* programName);

}  // namespace bench
