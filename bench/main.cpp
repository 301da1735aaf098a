// hirei-bench: the benchmark of the window's runs, headless and on X.
//   hirei-bench                 every figure on both platforms, one line each, and a summary of each
//   hirei-bench --figures       every figure on the platform QT_QPA_PLATFORM names (offscreen when unset)
//   hirei-bench --memcheck-run  one full run and an ordinary return, for valgrind
//   hirei-bench --profile-run   a warm-up run, then one run to profile (bench/profile_run.h)
//   hirei-bench --profile-run program|reference [N [spin|sweep]]   the warm-up, then N runs of one of them
//   hirei-bench --frames DIR, --compare-frames DIR   the screen at chosen steps (bench/frames.h)
//   hirei-bench --parts         each hand-made drawing part beside Qt's own (bench/parts.h)
//   hirei-bench --startup       (used by the benchmark itself) one fresh start-up

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "clocks.h"
#include "frames.h"
#include "memcheck_run.h"
#include "parts.h"
#include "platforms.h"
#include "profile_run.h"
#include "startup.h"

int main(int argc, char** argv)
{
    const bench::Ns enteredMain = bench::SteadyNs();
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode.empty())
        return bench::MeasureEveryPlatform();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (mode == "--figures")
        return bench::MeasurePlatform(argv[0]);
    if (mode == "--startup")
        return bench::StartupChild(argv[0], enteredMain);
    if (mode == "--memcheck-run")
        return bench::MemcheckRun(argv[0]);
    if (mode == "--profile-run") {
        const std::string_view only = argc > 2 ? argv[2] : "";
        if (only.empty())
            return bench::ProfileRun(argv[0]);
        if (only == "program" || only == "reference")
            return bench::ProfileRun(argv[0], only, argc > 3 ? std::max(1, std::atoi(argv[3])) : 1,
                                     argc > 4 ? argv[4] : "");
    }
    if (mode == "--parts")
        return bench::MeasureParts(argv[0]);
    if (argc > 2 && mode == "--frames")
        return bench::WriteFrames(argv[0], argv[2]);
    if (argc > 2 && mode == "--compare-frames")
        return bench::CompareFrames(argv[0], argv[2]);
    std::fputs("usage: hirei-bench [--figures | --memcheck-run | --profile-run [program|reference [N [spin|sweep]]] | --parts | --frames DIR | --compare-frames DIR]\n",
               stderr);
    return 2;
}
