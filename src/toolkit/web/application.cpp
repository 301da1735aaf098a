// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/application.h"

#include <cstdio>
#include <cstdlib>

#include "toolkit/web/page_calls.h"
#include "toolkit/web/platform.h"

namespace toolkit {

struct Application::Impl {
    web::PageClock clock;
    web::PagePump pump;
    Services services{clock, pump};
};

Application::Application(const char*, const char*) : impl_(std::make_unique<Impl>())
{
    // The page shows the window as closed before the program stops.
    impl_->services.SetEnd([] {
        hirei_close();
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

Application::~Application() = default;

Services& Application::services() { return impl_->services; }

void Application::FitScale(int, int) {}

// The browser's own loop delivers the events; the program waits in the pump,
// nested calls included, for as long as the page is open.
int Application::Exec()
{
    for (;;)
        impl_->services.PumpEvents(EventPump::kNoLimit);
}

}  // namespace toolkit
