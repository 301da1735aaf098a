// Starts runs nested as deep as asked, on the program's own clock and event
// loop, and ends the program from inside the innermost, as the user would
// with Quit or the close box. Prints "resumed" where anything of a run goes
// on after that, and "runs left" where one is still in progress.
//
// end_probe quit|close idle|delay|stop [depth]

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/form1.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"

int main(int argc, char** argv)
{
    const std::string how = argc > 1 ? argv[1] : "";
    const std::string where = argc > 2 ? argv[2] : "";
    const int depth = argc > 3 ? std::atoi(argv[3]) : 1;
    toolkit::Application application(argv[0]);
    app::Form1 form(application.services());
    run::RunForm& f = form.parts();
    f.Combo1.SetText("1");
    form.Show();
    QWidget* window = form.window().widget();
    auto button = [window](const char* name) { return window->findChild<QAbstractButton*>(name); };

    bool ended = false;
    format::Int16 iAtEnd;
    std::string timeAtEnd;
    auto end = [&] {
        ended = true;
        iAtEnd = form.i;
        timeAtEnd = f.Text1.Text();
        if (how == "quit")
            QTest::mouseClick(button("end"), Qt::LeftButton);
        else
            window->close();
        if (form.engine().Depth() != 0 || form.RunsInProgress() != 0)
            std::puts("runs left");
    };
    auto resumed = [&] { return form.i != iAtEnd || f.Text1.Text() != timeAtEnd; };

    // A timer of no interval fires in every pass of the loop: it clicks run
    // buttons in each, every click a run on top of the last, until the runs
    // are as deep as asked.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (ended) {
            if (resumed())
                std::puts("resumed");
            return;
        }
        if (where == "idle")
            return end();
        if (form.RunsInProgress() < depth) {
            for (int k = 0; k < 100 && form.RunsInProgress() < depth; ++k)
                button(where == "stop" ? "Command5" : "Command2")->click();
            return;
        }
        const bool stopped = form.nextFlag == format::Int16(0) && f.Command6.Enabled();
        if (where == "delay" || stopped)
            end();
    });
    watch.start(0);
    const int code = application.Exec();
    if (!ended || resumed())
        std::puts("resumed");
    return code;
}
