// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/application.h"

#include "toolkit/web/page_calls.h"
#include "toolkit/web/platform.h"

namespace toolkit {

struct Application::Impl {
    web::PageClock clock;
    web::PageLoop loop{clock};
    Services services{clock, loop};
};

Application::Application(const char*, const char*) : impl_(std::make_unique<Impl>())
{
    // The page shows the window as closed as the program ends.
    impl_->services.SetEnd([] { hirei_close(); });
}

Application::~Application() = default;

Services& Application::services() { return impl_->services; }

void Application::FitScale(int, int) {}

// The page's loop is the browser's own, which goes on once the program's
// start has returned to it: the page calls the program's handlers and
// wakes from there, until Quit ends the loop.
int Application::Exec() { return 0; }

}  // namespace toolkit
