#include "app/form1.h"
#include "toolkit/application.h"

int main(int, char** argv)
{
    toolkit::Application application(argv[0], "io.github.hirei.Hirei");
    app::Form1 form(application.services());
    form.Show();
    return application.Exec();
}
