// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/services.h"

namespace toolkit::web {

// The page's millisecond counter: whole milliseconds since the page opened.
class PageClock : public Clock {
public:
    std::uint32_t Milliseconds() override;
    // The program's last reading: the page times a wake from it.
    std::uint32_t Last() const { return last_; }

private:
    std::uint32_t last_ = 0;
};

// The browser's own loop, shared with the page's script: a click on a
// button calls its handler at once, and the page wakes the program when the
// counter reads what it asked for, by the browser's timers and turns.
class PageLoop : public EventLoop {
public:
    explicit PageLoop(PageClock& clock);
    ~PageLoop() override;
    PageLoop(const PageLoop&) = delete;
    PageLoop& operator=(const PageLoop&) = delete;

    void WakeAt(std::uint32_t reading) override;
    void Quit() override;

    // The page's two calls into the program; each returns once the program
    // has nothing more to do before the browser's next turn.
    static void Click(int button);
    static void Wake();

private:
    // The wakes that were due at once, with no input waiting for the page,
    // delivered here in turn rather than each inside the one before.
    void Settle();

    PageClock& clock_;
    bool again_ = false;
    bool ended_ = false;
};

}  // namespace toolkit::web
