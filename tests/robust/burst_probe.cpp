// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as it starts, on its own stack, clock and event processing,
// that also counts how deep event processing nests: each run started by a
// click during a run processes its events inside the running one's. Quit
// prints the deepest nesting seen as "deepest N", and the most of the
// interface stack in use, before the program ends.

#include <algorithm>
#include <cstdio>

#include "app/form1.h"
#include "app/layout/form1_layout.h"
#include "toolkit/application.h"
#include "toolkit/interface_stack.h"
#include "toolkit/qt/platform.h"

namespace {

class CountingPump : public toolkit::EventPump {
public:
    int depth = 0;
    int deepest = 0;
    std::size_t leastRoom = toolkit::StackRoom();
    std::size_t startRoom = leastRoom;
    void Pump(std::int64_t sleepLimitMs) override
    {
        deepest = std::max(deepest, ++depth);
        leastRoom = std::min(leastRoom, toolkit::StackRoom());
        pump_.Pump(sleepLimitMs);
        --depth;
    }

private:
    toolkit::qt::ToolkitPump pump_;
};

}  // namespace

int main(int, char** argv)
{
    return toolkit::OnInterfaceStack([argv] {
        toolkit::Application application(argv[0]);
        const toolkit::FormRow& layout = app::Form1Layout().form;
        application.FitScale(layout.clientWidth, layout.clientHeight);
        CountingPump pump;
        application.services().SetPump(pump);
        application.services().SetEnd([&pump] {
            std::printf("deepest %d\n", pump.deepest);
            std::printf("stack used %zu KiB\n", (pump.startRoom - pump.leastRoom) / 1024);
        });
        app::Form1 form(application.services());
        form.Show();
        return application.Exec();
    });
}
