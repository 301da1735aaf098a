// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_run.h"

#include "app/form1.h"
#include "drive.h"
#include "toolkit/application.h"

namespace bench {

// Out of line and named, so that a profiler can collect inside it alone.
[[gnu::noinline]] void ProfiledRun(app::Form1& form)
{
    TickEveryBox(form, "20");
    form.Command2_Click();
}

int ProfileRun(const char* programName)
{
    toolkit::Application application(programName);
    app::Form1 form(application.services());
    form.Show();
    TickEveryBox(form, "01");
    form.Command2_Click();
    ProfiledRun(form);
    return 0;
}

}  // namespace bench
