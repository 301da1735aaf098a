#pragma once

// A real Form1, headless, on the fake clock and event loop.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/form1.h"
#include "support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"

namespace testing {

struct FormFixture {
    explicit FormFixture(std::uint32_t clockStart = 1000)
        : application("hirei-test"), clock(clockStart), loop(clock)
    {
        application.services().SetClock(clock);
        application.services().SetLoop(loop);
        // A run that would never end fails instead of hanging: no run of the
        // tests takes more than a few hundred thousand passes.
        loop.passLimit = 2'000'000;
        form = std::make_unique<app::Form1>(application.services());
        loop.runsInProgress = [this] { return form->engine().Depth(); };
    }

    QWidget* widget() const { return form->window().widget(); }
    // What the window shows now, at one image pixel per window pixel.
    QImage grab() const { return widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor pixel(int x, int y) const { return grab().pixelColor(x, y); }
    run::RunForm& f() { return form->parts(); }
    void tickAll()
    {
        for (auto* box : {&f().Check1, &f().Check2, &f().Check3, &f().Check4, &f().Check5, &f().Check6})
            box->SetValue(1);
    }

    // Clicks, or calls, `start` and runs the loop until nothing is due.
    void run(const std::function<void()>& start)
    {
        start();
        loop.Run();
    }

    // Calls `step` once in each step of a run, at its first pass, with the step's i.
    void onEachStep(std::function<void(int)> step)
    {
        loop.onPass = [this, step = std::move(step), last = -1](std::int64_t) mutable {
            if (form->i.value() == last)
                return;
            last = form->i.value();
            step(last);
        };
    }

    // Releases every checkpoint, as a patient user pressing Next would.
    void pressNextWhenStopped()
    {
        loop.onIdle = [this] {
            if (form->nextFlag == 0)
                f().Command6.Click();
        };
    }
    // Clicks the named button as the user would; a disabled one ignores it.
    // Outside the loop's passes, the loop then runs until nothing is due.
    void click(const QString& name)
    {
        widget()->findChild<QAbstractButton*>(name)->click();
        if (!loop.running())
            loop.Run();
    }

    toolkit::Application application;
    FakeClock clock;
    FakeLoop loop;
    std::unique_ptr<app::Form1> form;
};

// A window with every box ticked that has shown nothing but the reset of its
// load (endsLike "reset") or one whole run of the named button.
inline std::unique_ptr<FormFixture> Alone(const QString& endsLike)
{
    auto t = std::make_unique<FormFixture>();
    t->tickAll();
    t->pressNextWhenStopped();
    if (endsLike != "reset")
        t->click(endsLike);
    return t;
}

}  // namespace testing
