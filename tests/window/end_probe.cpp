// Starts a run and ends the program from inside it, as the user would with
// Quit or the close box. Whatever runs after that point prints "resumed".

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>

#include "app/form1.h"
#include "support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    QApplication qapp(argc, argv);
    toolkit::Application application(argv[0]);
    testing::FakeClock clock;
    testing::ScriptedPump pump(clock);
    application.services().SetClock(clock);
    application.services().SetPump(pump);
    app::Form1 form(application.services());
    form.Show();
    QWidget* window = form.window().widget();
    auto quit = [&] { QTest::mouseClick(window->findChild<QWidget*>("end"), Qt::LeftButton); };

    pump.onPass = [&](std::int64_t limit) {
        if (limit > 0 && form.i == format::Int16(300)) {
            if (!std::strcmp(mode, "quit-in-delay"))
                quit();
            if (!std::strcmp(mode, "close-in-delay"))
                window->close();
        }
    };
    pump.onIdle = [&] {
        if (form.nextFlag != 0)
            return;
        if (!std::strcmp(mode, "quit-at-stop"))
            quit();
        if (!std::strcmp(mode, "close-at-stop"))
            window->close();
        form.Command6_Click();  // a patient user presses Next
    };
    if (!std::strcmp(mode, "quit-idle"))
        quit();
    else
        form.Command5_Click();
    std::puts("resumed");
    return 3;
}
