// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/services.h"

namespace toolkit::web {

// The page's millisecond counter: whole milliseconds since the page opened.
class PageClock : public Clock {
public:
    std::uint32_t Milliseconds() override;
};

// The page only queues the user's clicks. A pass lets the browser run (the
// program's stack is set aside meanwhile) until a click is queued or the
// limit is up, then runs the handlers of the queued clicks, nested in the caller.
class PagePump : public EventPump {
public:
    void Pump(std::int64_t sleepLimitMs) override;
};

}  // namespace toolkit::web
