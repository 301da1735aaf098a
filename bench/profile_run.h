// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// A warm-up run at "01", then one automatic two-mover run at "20" with every
// box ticked inside ProfiledRun; then the same for the plain Qt program
// (reference.h), its run at "20" inside ProfiledReferenceRun. A profiler told
// to collect only there counts the steps of both warm windows in one process:
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='bench::ProfiledRun*' --toggle-collect='bench::ProfiledReferenceRun*'
//       hirei-bench --profile-run
// and callgrind_annotate --inclusive=yes gives each function's share.
int ProfileRun(const char* programName);

}  // namespace bench
