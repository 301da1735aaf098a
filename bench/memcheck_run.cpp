/*
 * Plays one run and returns normally, so the form is destroyed before the application whose
 * services it was given.
 */
#include "memcheck_run.h"

#include "app/form1.h"
#include "drive.h"
#include "toolkit/application.h"

namespace bench {

int MemcheckRun(const char* programName)
{
    toolkit::Application application(programName);
    app::Form1 form(application.services());
    form.Show();
    TickEveryBox(form, "01");
    form.Command2_Click();
    return 0;
}

}  // namespace bench
