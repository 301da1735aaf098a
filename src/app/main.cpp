#include "app/form1.h"
#include "toolkit/application.h"
#include "toolkit/interface_stack.h"

int main(int, char** argv)
{
    return toolkit::OnInterfaceStack([argv] {
        toolkit::Application application(argv[0], "io.github.hirei.Hirei");
        app::Form1 form(application.services());
        form.Show();
        return application.Exec();
    });
}
