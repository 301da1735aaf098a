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
    // The page's event loop is the browser's, which goes on once main has
    // returned: the window lives on with the handlers the page calls.
    static toolkit::Application application(argv[0]);
    static app::Form1 form(application.services());
#ifdef HIREI_PAGE_TEST_HOOKS
    toolkit::web::ShowFacts([] {
        return toolkit::web::Facts{form.i.value(), form.nextFlag.value(), form.RunsInProgress(),
                                   static_cast<int>(form.engine().RunBytes())};
    });
#endif
    form.Show();
    return application.Exec();
}
