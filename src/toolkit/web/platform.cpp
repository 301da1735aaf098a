// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/platform.h"

#include <cmath>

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
            button->click();
}

}  // namespace toolkit::web
