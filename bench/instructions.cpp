// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "instructions.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drive.h"
#include "own_path.h"

// POSIX leaves this declaration to the program. Handing the environment on keeps the child on the
// platform that QT_QPA_PLATFORM names here.
extern char** environ;

namespace bench {

namespace {

// Runs a program found on PATH with its output thrown away; true when it exits 0.
bool Run(std::vector<std::string> args)
{
    // The pointers lead into the strings of args, which is this function's own copy and stays
    // unchanged until the spawn is done.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns an error number instead of setting errno; after a failure there is no
    // child to wait for.
    if (failed)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The inclusive instruction count that callgrind_annotate gives the function.
std::optional<double> Inclusive(const std::string& annotated, const std::string& function)
{
    // The name can occur in lines that are not counts, so the search goes on until a line begins
    // with a number.
    std::size_t at = annotated.find(function);
    while (at != std::string::npos) {
        // With no newline before the match, rfind gives npos, and adding 1 wraps to 0, the start
        // of the text.
        const std::size_t line = annotated.rfind('\n', at) + 1;
        std::string count;
        // Reads the line's first word without its commas: "1,234,567 (45.00%)" gives 1234567.
        for (std::size_t k = line; k < at && annotated[k] != ' ' && annotated[k] != '('; ++k)
            if (annotated[k] != ',')
                count += annotated[k];
        if (!count.empty() && count.find_first_not_of("0123456789") == std::string::npos)
            return std::stod(count);
        at = annotated.find(function, at + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<StepInstructions> MeasureStepInstructions(std::string& why)
{
    if (!Run({"valgrind", "--version"})) {
        why = "valgrind is not installed";
        return std::nullopt;
    }
    char dir[] = "/tmp/hirei-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        why = "no temporary folder";
        return std::nullopt;
    }
    const std::string out = std::string(dir) + "/callgrind.out";
    // Collection starts switched off and is toggled on entering and leaving the two named
    // functions, so start-up and warm-up runs are not counted.
    const bool ran = Run({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--collect-atstart=no",
                          "--toggle-collect=bench::ProfiledRun*", "--toggle-collect=bench::ProfiledReferenceRun*",
                          OwnPath(), "--profile-run"});
    std::string annotated;
    // After a failed run the text stays empty, both lookups below find nothing, and `why` names
    // the run as the cause.
    if (ran) {
        const std::string command = "callgrind_annotate --inclusive=yes '" + out + "' 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                annotated.append(buffer, n);
            pclose(pipe);
        }
    }
    // The file goes first, since rmdir removes only an empty folder.
    std::remove(out.c_str());
    rmdir(dir);
    const auto program = Inclusive(annotated, "bench::ProfiledRun(");
    const auto reference = Inclusive(annotated, "bench::ProfiledReferenceRun(");
    if (!program || !reference) {
        why = ran ? "callgrind_annotate gave no counts" : "the run under callgrind failed";
        return std::nullopt;
    }
    // Each total covers one run of 277 steps, so 2,770,000 instructions become 10,000 a step.
    return StepInstructions{*program / kSteps, *reference / kSteps};
}

}  // namespace bench
