// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as it starts, on its own clock and event loop, that also
// counts how deep the runs nest: each run started by a click during a run
// goes on top of the running one. Quit prints the most runs seen in
// progress at once as "deepest N", and the bytes of one run's frames, before
// the program ends.

#include <algorithm>
#include <cstdio>

#include "app/form1.h"
#include "app/layout/form1_layout.h"
#include "toolkit/application.h"
#include "toolkit/qt/platform.h"

namespace {

// The toolkit's loop, looking at the runs in progress whenever they ask to
// be woken: every run does as it first waits.
class CountingLoop : public toolkit::EventLoop {
public:
    CountingLoop() { loop_.OnWake([this] { Woken(); }); }
    const app::Form1* form = nullptr;
    std::size_t deepest = 0;
    void WakeAt(std::uint32_t reading) override
    {
        if (form)
            deepest = std::max(deepest, static_cast<std::size_t>(form->RunsInProgress()));
        loop_.WakeAt(reading);
    }
    void Quit() override { loop_.Quit(); }

private:
    toolkit::qt::ToolkitLoop loop_;
};

}  // namespace

int main(int, char** argv)
{
    toolkit::Application application(argv[0]);
    const toolkit::FormRow& layout = app::Form1Layout().form;
    application.FitScale(layout.clientWidth, layout.clientHeight);
    CountingLoop loop;
    application.services().SetLoop(loop);
    app::Form1 form(application.services());
    loop.form = &form;
    application.services().SetEnd([&] {
        std::printf("deepest %zu\n", loop.deepest);
        std::printf("frames of a run %zu bytes\n", form.engine().RunBytes());
    });
    form.Show();
    return application.Exec();
}
