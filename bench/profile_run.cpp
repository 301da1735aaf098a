// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_run.h"

#include <QWidget>

#include "app/form1.h"
#include "drive.h"
#include "reference.h"
#include "toolkit/application.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/form_widget.h"

namespace bench {

// Out of line and named, so that a profiler can collect inside them alone.
[[gnu::noinline]] void ProfiledRun(app::Form1& form)
{
    TickEveryBox(form, "20");
    form.Command2_Click();
}

[[gnu::noinline]] void ProfiledReferenceRun(PlainWindow& plain, toolkit::Services& services)
{
    plain.Run(services, "20");
}

int ProfileRun(const char* programName)
{
    toolkit::Application application(programName);
    app::Form1 form(application.services());
    form.Show();
    TickEveryBox(form, "01");
    form.Command2_Click();
    ProfiledRun(form);

    QWidget* window = form.window().widget();
    window->hide();
    PlainWindow plain(window->findChild<toolkit::qt::CanvasWidget*>()->drawing().copy());
    plain.widget()->show();
    plain.Run(application.services(), "01");
    ProfiledReferenceRun(plain, application.services());
    return 0;
}

}  // namespace bench
