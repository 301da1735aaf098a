// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry of the browser page: the program's start, and the facts of its
// state that the page shows its tests.

#include "app/form1.h"
#include "toolkit/application.h"
#include "toolkit/web/page_facts.h"

int main(int, char** argv)
{
    toolkit::Application application(argv[0]);
    app::Form1 form(application.services());
    toolkit::web::ShowFacts([&form] { return toolkit::web::Facts{form.i.value(), form.nextFlag.value()}; });
    form.Show();
    return application.Exec();
}
