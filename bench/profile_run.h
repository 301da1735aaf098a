// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// A warm-up run at "01", then one automatic two-mover run at "20" with every
// box ticked inside ProfiledRun, so that a profiler told to collect only
// there (callgrind's --toggle-collect) counts the steps of a warm window:
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='bench::ProfiledRun*' hirei-bench --profile-run
int ProfileRun(const char* programName);

}  // namespace bench
