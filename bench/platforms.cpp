// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platforms.h"

#include <cstdio>
#include <cstdlib>

#include "figures.h"
#include "run_figures.h"
#include "spawn.h"
#include "startup.h"

namespace bench {

// Gives 0 when the children that were started exited cleanly; a machine without xvfb-run is told
// so and judged by the offscreen figures alone.
int MeasureEveryPlatform()
{
    const std::string self = OwnPath();
    bool measured = ExitedCleanly(Spawn({self, "--figures"}, {"QT_QPA_PLATFORM=offscreen"}));
    if (!ExitedCleanly(Spawn({"xvfb-run", "--help"}, {}, -1, true))) {
        std::printf("xcb: not measured: xvfb-run is not installed\n");
        return measured ? 0 : 1;
    }
    // &= evaluates its right side even when the offscreen run failed, so X is still measured and
    // the failure is kept.
    measured &= ExitedCleanly(Spawn({"xvfb-run", "-a", "-s", "-screen 0 1920x1200x24 -nolisten tcp", self, "--figures"},
                                    {"QT_QPA_PLATFORM=xcb"}));
    return measured ? 0 : 1;
}

int MeasurePlatform(const char* programName)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // The variable may be unset when this is called; the report then bears the name of the default
    // that main sets.
    Report report(platform ? platform : "offscreen");
    MeasureRuns(report, programName);
    MeasureStartup(report);
    report.PrintSummary();
    return 0;
}

}  // namespace bench
