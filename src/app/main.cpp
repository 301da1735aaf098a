/*
 * Starts the desktop program: the scale is fitted to the layout's client size, 777 by 452, before
 * the form is built and shown.
 */
#include "app/form1.h"
#include "app/layout/form1_layout.h"
#include "toolkit/application.h"

int main(int, char** argv)
{
    toolkit::Application application(argv[0], "io.github.hirei.Hirei");
    const toolkit::FormRow& layout = app::Form1Layout().form;
    application.FitScale(static_cast<int>(layout.clientWidth), static_cast<int>(layout.clientHeight));
    app::Form1 form(application.services());
    form.Show();
    return application.Exec();
}
