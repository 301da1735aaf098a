// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace bench {

std::string OwnPath()
{
    // readlink writes no terminating zero, so the string is built from the length it returns.
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) {
        std::perror("hirei-bench: /proc/self/exe");
        std::exit(1);
    }
    return std::string(path.data(), static_cast<std::size_t>(n));
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& set, int output, bool quiet)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        // Names are compared up to and including the "=", so "A=1" replaces an inherited "A=2" but
        // leaves "AB=2" alone.
        for (const std::string& s : set)
            replaced |= entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    // These arrays borrow the strings' own storage: args and env must stay unchanged from here
    // until the spawn call has returned.
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output);
    } else if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // Text still buffered here goes out before the child can write to the same stdout, which keeps
    // the lines in order.
    std::fflush(stdout);
    pid_t pid = -1;
    // posix_spawnp returns an error number rather than -1, so any nonzero result means failure.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

bool ExitedCleanly(pid_t pid)
{
    int status = 0;
    // The check on pid comes first because waitpid(-1) would wait for any child, not for a failed
    // start.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
