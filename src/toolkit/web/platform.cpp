// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/platform.h"

#include <cmath>

#include "toolkit/web/own_fiber.h"
#include "toolkit/web/page_calls.h"
#include "toolkit/web/widgets.h"

namespace toolkit::web {

std::uint32_t PageClock::Milliseconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::floor(hirei_now())));
}

void PagePump::Pump(std::int64_t sleepLimitMs)
{
    hirei_sleep(static_cast<double>(sleepLimitMs));
    for (int id = hirei_next_click(); id >= 0; id = hirei_next_click())
        if (ButtonWidget* button = ButtonWidget::clicked(id))
            // The click's handler runs nested in the caller, on a stack of its
            // own; where none can be had, on the caller's, whose run refuses
            // a nested run for want of room.
            if (!CallOnOwnFiber([button] { button->click(); }))
                button->click();
}

}  // namespace toolkit::web
