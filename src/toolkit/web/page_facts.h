// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Facts of the program's state that the page lets its tests read
// (window.hirei.state()); reading them changes nothing.

#include <functional>

namespace toolkit::web {

struct Facts {
    int i;
    int nextFlag;
    // Runs in progress.
    int depth;
    // The most bytes that the coroutine frames of one run have taken.
    int runBytes;
};

void ShowFacts(std::function<Facts()> facts);

}  // namespace toolkit::web
