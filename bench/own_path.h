// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// The benchmark's own executable, to start afresh.
inline std::string OwnPath()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) {
        std::perror("hirei-bench: /proc/self/exe");
        std::exit(1);
    }
    return std::string(path.data(), static_cast<std::size_t>(n));
}

}  // namespace bench
