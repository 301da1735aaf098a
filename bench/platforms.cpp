// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platforms.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "figures.h"
#include "own_path.h"
#include "run_figures.h"
#include "startup.h"
#include "xserver.h"

extern char** environ;

namespace bench {

namespace {

// This process's environment with the given variables set in place of any it has.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        // Names are compared up to and including the "=", so setting DISPLAY replaces "DISPLAY=:0"
        // but leaves a longer name such as "DISPLAY_X=1" alone.
        for (const std::string& s : set)
            replaced |= entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

int RunFigures(const std::vector<std::string>& set)
{
    const std::string self = OwnPath();
    std::string mode = "--figures";
    char* argv[] = {const_cast<char*>(self.c_str()), mode.data(), nullptr};
    std::vector<std::string> env = EnvironmentWith(set);
    std::vector<char*> envp;
    // The pointers lead into env's strings, so env must not change before the spawn.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The child writes to the same output; flushing first keeps the lines printed so far ahead of
    // its own.
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        std::fputs("hirei-bench: cannot start itself\n", stderr);
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and counts as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int MeasureEveryPlatform()
{
    int failed = RunFigures({"QT_QPA_PLATFORM=offscreen"});
    const XServer x;
    if (!x.running()) {
        std::printf("xcb: not measured: %s\n", x.failure().c_str());
        // A platform that cannot be measured is not a failure; the offscreen result alone is
        // returned.
        return failed;
    }
    std::printf("xcb: on Xvfb %s, started by the benchmark\n", x.display().c_str());
    // Either child's failure is kept: 0 from offscreen and 1 from xcb give 1.
    failed |= RunFigures({"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(),
                          "HIREI_BENCH_XSERVER=" + std::to_string(x.pid())});
    return failed;
}

int MeasurePlatform(const char* programName)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    Report report(platform ? platform : "offscreen");
    // Both measurements fill the report before the summary, which covers only what has been added
    // by then.
    MeasureRuns(report, programName);
    MeasureStartup(report);
    report.PrintSummary();
    // Missed goals show in the summary and do not change the exit status.
    return 0;
}

}  // namespace bench
