// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs nested in runs as deep as a lesson of clicks makes them: each click on
// a run button during a run's delay starts one more run on top of it. Built
// twice: as the program runs, where nesting must hold as deep as the program
// allows, also under small limits of stack and address space; and with the
// memory for the runs' frames running out at a chosen depth, where the runs
// that do not fit must be refused, not crash.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/form1.h"
#include "support/form_fixture.h"

using testing::FormFixture;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HIREI_UNDER_SANITIZERS 1
#endif
#endif

#if defined(HIREI_FRAMES_RUN_OUT) && !defined(HIREI_UNDER_SANITIZERS)
#define HIREI_MALLOC_FAILS 1
// The C library's own allocator, which the one below stands in front of.
extern "C" void* __libc_malloc(std::size_t size);

namespace {
// Set, the next allocation fails, as where memory is spent.
bool noMemory = false;
}  // namespace

extern "C" void* malloc(std::size_t size)
{
    if (noMemory) {
        noMemory = false;
        return nullptr;
    }
    return __libc_malloc(size);
}
#endif

namespace {

const char* const kRunButtons[] = {"Command1", "Command2", "Command4", "Command5"};

bool Manual(const char* button) { return button[7] == '4' || button[7] == '5'; }

struct Nesting {
    std::vector<const char*> runs;  // the button of each run in progress at the deepest point, outermost first
    int deepest = 0;                // the most runs in progress at once
    int refused = 0;                // clicks that started no run
    int enabledWhileRefused = 0;    // run buttons left enabled by a refusal
    bool enabledAtEnd = true;
};

// Clicks the run buttons in turn, up to `clicks` times, each in the first
// pass of a delay of the innermost run, presses Next wherever a run waits,
// and lets every run end; `beforeClick` is told how many runs are in progress.
Nesting NestClicks(FormFixture& t, int clicks, const std::function<void(int)>& beforeClick = {})
{
    Nesting n;
    n.runs = {"Command1"};
    int made = 0;
    int lastClickDepth = 0;
    t.loop.onIdle = [&] {
        if (t.form->nextFlag == 0)
            t.f().Command6.Click();
    };
    t.loop.onPass = [&](std::int64_t limit) {
        const int depth = t.form->RunsInProgress();
        n.deepest = std::max(n.deepest, depth);
        if (limit <= 0 || made >= clicks || depth <= lastClickDepth)
            return;
        lastClickDepth = depth;
        const char* name = kRunButtons[made++ % 4];
        auto* button = t.widget()->findChild<QAbstractButton*>(name);
        if (beforeClick)
            beforeClick(depth);
        // Clicks go only ever deeper: the runs clicked so far are those in
        // progress at the deepest point.
        n.runs.push_back(name);
        button->click();
        // A click that started a run returns once the run waits; one that
        // was refused returns with the run buttons disabled.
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
    QCOMPARE(t.form->RunsInProgress(), 0);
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
#ifndef HIREI_FRAMES_RUN_OUT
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
        qInfo("%zu bytes of coroutine frames a run", t.form->engine().RunBytes());
    }
#else
    // Where the memory for one more run cannot be had, the click is refused:
    // the run buttons are disabled until the innermost run has ended, and
    // every run that started ends as it would have.
    void runsBeyondTheMemoryAreRefused()
    {
#ifndef HIREI_MALLOC_FAILS
        QSKIP("the sanitizers' allocator cannot be stood in front of");
#else
        FormFixture t;
        t.tickAll();
        constexpr int kMemoryFor = 150;
        // The click's run is the first to ask for memory in its handler.
        const Nesting n = NestClicks(t, app::Form1::kDeepestRuns, [](int depth) { noMemory = depth == kMemoryFor; });
        QVERIFY(!noMemory);
        QCOMPARE(n.refused, 1);
        QCOMPARE(n.enabledWhileRefused, 0);
        QCOMPARE(n.deepest, kMemoryFor);
        QVERIFY(n.enabledAtEnd);
        ExpectEndPicture(t, n);
#endif
    }
#endif
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DeepNestingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "deep_nesting_test.moc"
