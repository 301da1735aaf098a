// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

// An Xvfb of the benchmark's own, on the first free display, so that the
// X figures are not shared with another program's windows.
class XServer {
public:
    // Starts the server; afterwards running() says whether it came up, and
    // why not when it did not.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }
    const std::string& failure() const { return failure_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

// Processor time the process has used, user and system, from /proc; -1 when unknown.
long long ProcessCpuNs(pid_t pid);

}  // namespace bench
