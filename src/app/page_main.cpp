// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry of the browser page: the program's start; in the test build,
// also the facts of its state that the page shows its tests.

#include "app/form1.h"
#include "toolkit/application.h"
#ifdef HIREI_PAGE_TEST_HOOKS
#include "toolkit/web/page_facts.h"
#endif

int main(int, char** argv)
{
    toolkit::Application application(argv[0]);
    app::Form1 form(application.services());
#ifdef HIREI_PAGE_TEST_HOOKS
    toolkit::web::ShowFacts([&form] { return toolkit::web::Facts{form.i.value(), form.nextFlag.value()}; });
#endif
    form.Show();
    return application.Exec();
}
