// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace bench {

// A warm-up run at "01", then one automatic two-mover run at "20" with every
// box ticked inside ProfiledRun; then the same for the plain Qt program
// (reference.h), its run at "20" inside ProfiledReferenceRun. A profiler told
// to collect only there counts the steps of both warm windows in one process:
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='bench::ProfiledRun*' --toggle-collect='bench::ProfiledReferenceRun*'
//       hirei-bench --profile-run
// and callgrind_annotate --inclusive=yes gives each function's share.
// With `only` "program" or "reference", the warm-up runs as before and then
// `runs` runs of that one alone, each printing its processor time a step,
// page faults and switches, so that a tool outside the process (perf,
// strace) sees one of the two; `wait` "spin" makes those runs wait without
// sleeping and "sweep" also walks through a large buffer after each wait,
// each printing the time a step takes outside its waits.
int ProfileRun(const char* programName, std::string_view only = {}, int runs = 1, std::string_view wait = {});

}  // namespace bench
