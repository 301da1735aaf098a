// hirei-bench: the benchmark of the project's goals, on the real window.
//   hirei-bench                 every figure headless and on X, one line each, and a summary of each
//   hirei-bench --figures       every figure on the platform QT_QPA_PLATFORM names (offscreen when unset)
//   hirei-bench --memcheck-run  one full run and an ordinary return, for valgrind/memcheck.sh
//   hirei-bench --profile-run, --startup   (started by the benchmark itself)

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/form1.h"
#include "clocks.h"
#include "drive.h"
#include "instructions.h"
#include "platforms.h"
#include "startup.h"
#include "toolkit/application.h"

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
    if (mode == "--profile-run")
        return bench::ProfileRun(argv[0]);
    if (mode == "--memcheck-run") {
        // Everything the program made is destroyed on return, so a leak checker sees what is left.
        toolkit::Application application(argv[0]);
        app::Form1 form(application.services());
        form.Show();
        bench::RunToEnd(form, "01");
        return 0;
    }
    std::fputs("usage: hirei-bench [--figures | --memcheck-run]\n", stderr);
    return 2;
}
