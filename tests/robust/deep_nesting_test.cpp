// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs nested in runs as deep as a lesson of clicks makes them: each click on
// a run button during a run's delay starts one more run inside it. Built
// twice: on the interface's own stack, as the program runs, where nesting
// must hold as deep as the program allows; and on the system's stack, far
// smaller, where the runs that do not fit must be refused, not crash.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

#include "app/form1.h"
#include "support/form_fixture.h"
#include "toolkit/interface_stack.h"

using testing::FormFixture;

namespace {

const char* const kRunButtons[] = {"Command1", "Command2", "Command4", "Command5"};

bool Manual(const char* button) { return button[7] == '4' || button[7] == '5'; }

// The scripted pump, counting how deep passes nest: each nested run makes
// its passes inside a pass of the run it interrupted.
class NestingPump : public testing::ScriptedPump {
public:
    using ScriptedPump::ScriptedPump;
    int depth = 0;
    int deepest = 0;
    void Pump(std::int64_t sleepLimit) override
    {
        deepest = std::max(deepest, ++depth);
        ScriptedPump::Pump(sleepLimit);
        --depth;
    }
};

struct Nesting {
    std::vector<const char*> runs;  // the button of each run in progress at the deepest point, outermost first
    int deepest = 0;                // how deep the passes nested
    int refused = 0;                // clicks that started no run
    int enabledWhileRefused = 0;    // run buttons left enabled by a refusal
    bool enabledAtEnd = true;
};

// Clicks the run buttons in turn, up to `clicks` times, each in the first
// pass of a delay of the innermost run, presses Next wherever a run waits,
// and lets every run end.
Nesting NestClicks(FormFixture& t, int clicks)
{
    NestingPump pump(t.clock);
    pump.passLimit = t.pump.passLimit;
    t.application.services().SetPump(pump);
    Nesting n;
    n.runs = {"Command1"};
    int made = 0;
    int lastClickDepth = 0;
    pump.onIdle = [&] {
        if (t.form->nextFlag == 0)
            t.f().Command6.Click();
    };
    pump.onPass = [&](std::int64_t limit) {
        if (limit <= 0 || made >= clicks || pump.depth <= lastClickDepth)
            return;
        lastClickDepth = pump.depth;
        const char* name = kRunButtons[made++ % 4];
        auto* button = t.widget()->findChild<QAbstractButton*>(name);
        // Clicks go only ever deeper: the runs clicked so far are those in
        // progress at the deepest point.
        n.runs.push_back(name);
        button->click();
        // A click that started a run returns once that run has ended; one
        // that was refused returns at once, the run buttons disabled.
        if (!button->isEnabled()) {
            n.runs.pop_back();
            ++n.refused;
            for (const char* other : kRunButtons)
                n.enabledWhileRefused += t.widget()->findChild<QAbstractButton*>(other)->isEnabled();
        }
    };
    t.click("Command1");
    for (const char* name : kRunButtons)
        n.enabledAtEnd = n.enabledAtEnd && t.widget()->findChild<QAbstractButton*>(name)->isEnabled();
    n.deepest = pump.deepest;
    t.application.services().SetPump(t.pump);
    return n;
}

// What the window shows once every run has ended: the innermost run's own
// picture. Each run it interrupted finishes its step with i as the runs
// inside it left it, one lower for each run; a manual run that finds it on
// a checkpoint's place enables Next and waits there.
void ExpectEndPicture(FormFixture& t, const Nesting& n)
{
    const int d = static_cast<int>(n.runs.size());
    QCOMPARE(n.deepest, d);
    QCOMPARE(t.form->i.value(), 102 - d);
    bool nextEnabled = Manual(n.runs.back());
    for (int k = 1; k < d; ++k)
        nextEnabled = nextEnabled || (Manual(n.runs[k - 1]) && (d - k) % 23 == 0);
    const auto alone = testing::Alone(n.runs.back());
    alone->f().Command6.SetEnabled(nextEnabled);
    QCOMPARE(t.grab(), alone->grab());
}

}  // namespace

class DeepNestingTest : public QObject {
    Q_OBJECT

private slots:
#ifndef HIREI_ON_SYSTEM_STACK
    // Ten clicks a second for fifty minutes and more: every click nests one
    // more run, up to the program's limit, where further clicks are refused.
    void runsNestAsDeepAsTheProgramAllows()
    {
        FormFixture t;
        t.tickAll();
        const Nesting n = NestClicks(t, app::Form1::kDeepestRuns + 10);
        QVERIFY(app::Form1::kDeepestRuns >= 30'000);
        QCOMPARE(n.deepest, app::Form1::kDeepestRuns);
        QCOMPARE(n.refused, 1);
        QCOMPARE(n.enabledWhileRefused, 0);
        QVERIFY(n.enabledAtEnd);
        ExpectEndPicture(t, n);
    }
#else
    // On a stack that cannot hold them, the runs that do not fit are refused:
    // the run buttons are disabled until the innermost run has ended, and
    // every run that started ends as it would have.
    void runsBeyondTheStackAreRefused()
    {
        FormFixture t;
        t.tickAll();
        const std::size_t room = toolkit::StackRoom();
        QVERIFY2(room < 64 * toolkit::kRoomForARun, "the system's stack holds this test's runs");
        const Nesting n = NestClicks(t, app::Form1::kDeepestRuns);
        QCOMPARE(n.refused, 1);
        QCOMPARE(n.enabledWhileRefused, 0);
        QVERIFY(n.deepest > 100);
        QVERIFY(n.enabledAtEnd);
        ExpectEndPicture(t, n);
        qInfo("%d runs nested on %zu KiB of stack", n.deepest, room / 1024);
    }
#endif
};

int main(int argc, char** argv)
{
    auto tests = [argc, argv]() mutable {
        QApplication app(argc, argv);
        DeepNestingTest test;
        return QTest::qExec(&test, argc, argv);
    };
#ifdef HIREI_ON_SYSTEM_STACK
    return tests();
#else
    return toolkit::OnInterfaceStack(tests);
#endif
}

#include "deep_nesting_test.moc"
