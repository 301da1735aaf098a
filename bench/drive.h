#pragma once

// How the benchmark drives the window: set up as a teacher would (every box
// ticked, the speed typed), a run clicked and followed to its end, and a
// manual run held at its first stop. The only code of the benchmark that
// knows how a click's run proceeds.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <string_view>

#include "app/form1.h"

namespace bench {

// Steps of an undisturbed run: i from 378 down to 102.
constexpr int kSteps = 277;

inline void TickEveryBox(app::Form1& form, std::string_view speed)
{
    run::RunForm& f = form.parts();
    for (toolkit::CheckBox* box : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6})
        box->SetValue(1);
    f.Combo1.SetText(speed);
}

// The toolkit's loop until no run is in progress.
inline void UntilNoRun(app::Form1& form)
{
    while (form.RunsInProgress() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The automatic two-mover run at `speed`, every box ticked, from the click
// to its end.
inline void RunToEnd(app::Form1& form, std::string_view speed)
{
    TickEveryBox(form, speed);
    form.Command2_Click();
    UntilNoRun(form);
}

// A manual two-mover run at "01": `atStop` is called once the run waits at
// its first stop (次 enabled); the run ends when a handler resets the window.
// Whether it stands still yet is looked at every 5 ms until then, and not
// after, so that what the stop costs is the program's alone.
inline void HoldAtFirstStop(app::Form1& form, const std::function<void()>& atStop)
{
    TickEveryBox(form, "01");
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (form.parts().Command6.Enabled()) {
            look.stop();
            atStop();
        }
    });
    look.start(5);
    form.Command5_Click();
    UntilNoRun(form);
}

}  // namespace bench
