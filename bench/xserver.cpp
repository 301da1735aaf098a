// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "xserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace bench {

XServer::XServer()
{
    int fds[2];
    if (pipe(fds) != 0) {
        // Each early return leaves pid_ at -1, so running() is false and the destructor has
        // nothing to stop.
        failure_ = "no pipe";
        return;
    }
    // Xvfb writes the display number it took to this descriptor once it accepts clients.
    const std::string fd = std::to_string(fds[1]);
    std::string program = "Xvfb", displayfd = "-displayfd", screen = "-screen", zero = "0",
                size = "1920x1200x24", nolisten = "-nolisten", tcp = "tcp";
    char* argv[] = {program.data(), displayfd.data(), const_cast<char*>(fd.c_str()), screen.data(), zero.data(),
                    size.data(), nolisten.data(), tcp.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the read end is closed in the child. The write end stays open across the exec under the
    // same number, which is what -displayfd names.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that exits early ends the read below at once
    // instead of after the timeout.
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        failure_ = "Xvfb is not installed";
        return;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // Collects digits up to the newline: "99\n" gives "99" and the display ":99". The ten seconds
    // apply to each wait for a byte, not to the whole number.
    while (poll(&wait, 1, 10'000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        // The child was started but is of no use, so it is stopped and reaped here; the destructor
        // will not know its pid.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        failure_ = "Xvfb did not start";
        return;
    }
    pid_ = pid;
    display_ = ":" + number;
}

XServer::~XServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

long long ProcessCpuNs(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which ends at the last ')'.
    const auto end = stat.rfind(')');
    if (end == std::string::npos)
        return -1;
    // Skips ") ", so the first field read is number 3. Counting from the last ')' keeps a command
    // name with blanks or brackets from shifting the fields.
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    long long utime = -1, stime = -1;
    for (int k = 3; fields >> field; ++k) {
        if (k == 14)
            utime = std::stoll(field);
        if (k == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    if (utime < 0 || stime < 0)
        return -1;
    // Fields 14 and 15 count clock ticks. At 100 ticks a second one tick is 10,000,000 ns, so 250
    // ticks give 2.5 s.
    return (utime + stime) * (1'000'000'000LL / sysconf(_SC_CLK_TCK));
}

}  // namespace bench
