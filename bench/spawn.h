// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starting processes: the benchmark starts itself afresh for each platform,
// each start-up and the run callgrind counts.

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// The benchmark's own executable.
std::string OwnPath();

// Starts `args` (the program found on PATH) with this process's environment
// and `set` ("NAME=value") in place of what it has; its output goes to
// `output` (a descriptor), or nowhere when it is -1 and `quiet`. -1 when it
// cannot be started.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& set = {}, int output = -1,
            bool quiet = false);

// Waits for the process; true when it exited 0.
bool ExitedCleanly(pid_t pid);

}  // namespace bench
