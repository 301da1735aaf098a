// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/platform.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "toolkit/web/page_calls.h"
#include "toolkit/web/widgets.h"

namespace toolkit::web {

namespace {
// Reads the page's counter and brings the page's clicks and wakes to the program. Both entries
// find the loop through g_loop and finish in Settle, which delivers the wakes that were due at
// once.
PageLoop* g_loop = nullptr;
}  // namespace

std::uint32_t PageClock::Milliseconds()
{
    // By way of 64 bits the count wraps at 2^32: 4294967301 gives 5.
    last_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::floor(hirei_now())));
    return last_;
}

PageLoop::PageLoop(PageClock& clock) : clock_(clock) { g_loop = this; }

PageLoop::~PageLoop()
{
    hirei_no_wake();
    g_loop = nullptr;
}

void PageLoop::WakeAt(std::uint32_t reading)
{
    if (ended_)
        return;
    // The page times the wake from the program's last reading of the counter.
    const auto after = static_cast<std::int32_t>(reading - clock_.Last());
    // The signed difference holds across a wrap: reading 5 after 4294967290 gives 11. A reading
    // already past comes out negative and is asked for as 0.
    again_ = hirei_wake_after(after > 0 ? after : 0) == 0;
}

void PageLoop::Quit()
{
    ended_ = true;
    again_ = false;
    hirei_no_wake();
}

void PageLoop::Settle()
{
    while (again_ && !ended_) {
        // Cleared first, since a WakeAt during Woken may set it for another round.
        again_ = false;
        Woken();
    }
}

void PageLoop::Click(int button)
{
    if (!g_loop || g_loop->ended_)
        return;
    if (ButtonWidget* clicked = ButtonWidget::clicked(button))
        clicked->click();
    // Looked up again, as the handler may have destroyed the loop.
    if (g_loop)
        g_loop->Settle();
}

void PageLoop::Wake()
{
    if (!g_loop || g_loop->ended_)
        return;
    g_loop->again_ = true;
    g_loop->Settle();
}

}  // namespace toolkit::web

extern "C" EMSCRIPTEN_KEEPALIVE void hirei_click(int button) { toolkit::web::PageLoop::Click(button); }
extern "C" EMSCRIPTEN_KEEPALIVE void hirei_wake() { toolkit::web::PageLoop::Wake(); }
