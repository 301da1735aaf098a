// Whole runs on the real window, driven by a fake clock and an event loop
// through which the test clicks at chosen steps.

#include <QAbstractButton>
#include <QTest>

#include <bit>
#include <climits>
#include <vector>

#include "run/delay.h"
#include "run/step_blocks.h"
#include "run/wait.h"
#include "support/form_fixture.h"
#include "support/scene.h"

using format::Int16;
using testing::FormFixture;

namespace {

// Drops the alpha, so colours compare as plain 0xRRGGBB numbers.
QRgb Rgb(const QColor& c) { return c.rgb() & 0xFFFFFF; }

// Black pixels within 4 pixels of a point: how big the dot drawn there is.
int Ink(const QImage& image, QPoint centre)
{
    // The area is a square of 9 by 9 pixels, so the count is at most 81. Only pure black adds to
    // it: a blended edge pixel doesn't, but anything else black in the square does.
    int n = 0;
    for (int y = centre.y() - 4; y <= centre.y() + 4; ++y)
        for (int x = centre.x() - 4; x <= centre.x() + 4; ++x)
            n += Rgb(image.pixelColor(x, y)) == 0;
    return n;
}

// The defaulted comparison is exact on all four floats. QCOMPARE uses it for this type, whereas
// for bare floats it allows a small relative difference.
struct LineEnds {
    float x1, y1, x2, y2;
    bool operator==(const LineEnds&) const = default;
};
// A float as its digits and its bits, for comparing exactly.
QString Bits(float v) { return QString("%1 (%2)").arg(double(v), 0, 'g', 9).arg(std::bit_cast<quint32>(v), 8, 16, QChar('0')); }

LineEnds Ends(const toolkit::LineControl& l) { return {l.X1(), l.Y1(), l.X2(), l.Y2()}; }

// QCOMPARE finds this by the type of its argument and prints both lines on a failure. The string
// is allocated by QTest::toString and freed by Qt Test.
char* toString(const LineEnds& e)
{
    return QTest::toString(QString("(%1, %2)-(%3, %4)").arg(e.x1).arg(e.y1).arg(e.x2).arg(e.y2));
}

// Which movers take part, and whether the run goes through by itself or waits for Next at its
// stops.
enum class Run { BicycleAuto, BicycleManual, TwoAuto, TwoManual };

// Starts the run and runs the loop until nothing is due any more.
void Start(FormFixture& t, Run run)
{
    // The handler starts inside t.run, so the hooks on t.loop, the ticked boxes and the answer to
    // stops have to be set before Start is called.
    t.run([&] {
        switch (run) {
        case Run::BicycleAuto: t.form->Command1_Click(); break;
        case Run::BicycleManual: t.form->Command4_Click(); break;
        case Run::TwoAuto: t.form->Command2_Click(); break;
        case Run::TwoManual: t.form->Command5_Click(); break;
        }
    });
}

bool Manual(Run run) { return run == Run::BicycleManual || run == Run::TwoManual; }

// A coroutine that sets done only after the wait has resumed it. It keeps references, so the
// engine and the flag must outlive it.
run::Task<> WaitThen(run::Engine& engine, std::int32_t ms, bool& done)
{
    co_await run::Wait(engine, ms);
    done = true;
}

}  // namespace

// Lets Run be a column of the data tables and be read by QFETCH. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Run)

class RunTest : public QObject {
    Q_OBJECT

private slots:
    // Both ways of running the bicycle must end in the same picture and positions; they differ
    // only in the state of Command6 and nextFlag.
    void bicycleRunsEndState_data()
    {
        QTest::addColumn<Run>("run");
        QTest::newRow("automatic") << Run::BicycleAuto;
        QTest::newRow("manual") << Run::BicycleManual;
    }
    void bicycleRunsEndState()
    {
        QFETCH(Run, run);
        FormFixture t;
        t.tickAll();
        t.pressNextWhenStopped();
        const std::uint32_t start = t.clock.now;
        Start(t, run);
        auto& f = t.f();
        // The last step shown is 102, and i is left one below it.
        QCOMPARE(t.form->i, Int16(101));
        // From 378 down to 102 there are 277 steps, each waiting 20 ms: 5540 ms in all. Only the
        // difference counts, as the clock need not start at zero.
        QCOMPARE(t.clock.now - start, 277u * 20);
        QCOMPARE(f.Shape1[0].Top(), 102.f);
        QCOMPARE(f.Text1.Text(), std::string(" 60.0"));
        // The bicycle's guide lies a pixel above its last top of 102. The same guide continues in
        // gamen, whose top is 58 pixels down the form, at 101 - 58 = 43, and ends at column 50 +
        // (378 - 102) = 326.
        QCOMPARE(Ends(f.Line3[0]), (LineEnds{214, 101, 390, 101}));
        QCOMPARE(Ends(f.Line3[1]), (LineEnds{0, 43, 326, 43}));
        QCOMPARE(Ends(f.Line6), (LineEnds{326, 10, 326, 380}));
        QCOMPARE(f.Text2.Text(), std::string(" 60.0"));
        QCOMPARE(f.Text2.Top(), 350.f);
        QCOMPARE(f.Text2.Left(), 296.f);
        // The walker and the two-mover overlays stay home.
        QCOMPARE(f.Shape1[1].Top(), 378.f);
        QCOMPARE(Ends(f.Line4[1]), (LineEnds{40, 400, 64, 400}));
        QCOMPARE(Ends(f.Line5), (LineEnds{72, 400, 96, 400}));
        QCOMPARE(f.Text3.Top(), 384.f);
        // A manual run ends with Next still enabled and its flag clear; an automatic one ends with
        // Next disabled and the flag set.
        QCOMPARE(f.Command6.Enabled(), Manual(run));
        QCOMPARE(t.form->nextFlag, Int16(Manual(run) ? 0 : 1));

        const QImage image = t.grab();
        // The dot of a step lies at column 50 + 378 - i and row i - 58 of gamen. For 110 that is
        // (318, 52), for 368 it is (60, 310). The two check that dots from early and late in the
        // run are both still there.
        QCOMPARE(Rgb(image.pixelColor(394 + 318, 58 + 52)), QRgb(0));       // the dot of i = 110
        QCOMPARE(Rgb(image.pixelColor(394 + 60, 58 + 310)), QRgb(0));       // the dot of i = 368
        QCOMPARE(Rgb(image.pixelColor(249, 102 + 16)), QRgb(0xFFFF00));    // bicycle at the far end
        QCOMPARE(Rgb(image.pixelColor(300, 101)), QRgb(0x808000));         // guide across the road
        QCOMPARE(Rgb(image.pixelColor(394 + 200, 58 + 43)), QRgb(0x808000));  // … and inside the graph
        QCOMPARE(Rgb(image.pixelColor(394 + 326, 58 + 200)), QRgb(0x00C000));  // time guide
    }

    // The two modes write the difference differently: the manual text has a leading blank, the
    // automatic one has none.
    void twoMoverRunsEndState_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<QString>("difference");
        QTest::newRow("automatic") << Run::TwoAuto << "8";
        QTest::newRow("manual") << Run::TwoManual << " 8";
    }
    void twoMoverRunsEndState()
    {
        QFETCH(Run, run);
        QFETCH(QString, difference);
        FormFixture t;
        t.tickAll();
        t.pressNextWhenStopped();
        Start(t, run);
        auto& f = t.f();
        QCOMPARE(t.form->i, Int16(101));
        QCOMPARE(f.Shape1[0].Top(), 102.f);
        // At the last step the walker's top is 378 - (378 - 102) / 3 = 286.
        QCOMPARE(f.Shape1[1].Top(), 286.f);
        QCOMPARE(Ends(f.Line3[0]), (LineEnds{214, 101, 390, 101}));
        QCOMPARE(Ends(f.Line4[0]), (LineEnds{278, 286, 390, 286}));
        // The walker's guide in gamen is at 286 - 58 - 1 = 227. Line5 joins the heights of the two
        // last dots, 102 - 58 = 44 and 286 - 58 = 228.
        QCOMPARE(Ends(f.Line4[1]), (LineEnds{0, 227, 326, 227}));
        QCOMPARE(Ends(f.Line5), (LineEnds{326, 44, 326, 228}));
        QCOMPARE(QString::fromStdString(f.Text3.Text()), difference);
        // The label's formulas at 102: 2 * 102 / 3 + 50 = 118 from the top and 429 - 102 = 327
        // from the left.
        QCOMPARE(f.Text3.Top(), 118.f);
        QCOMPARE(f.Text3.Left(), 327.f);
        QCOMPARE(f.Text2.Left(), 296.f);

        const QImage image = t.grab();
        // The dots of i = 110: the bicycle's has radius 2, the walker's radius 1.
        const int bicycleInk = Ink(image, QPoint(394 + 318, 58 + 52));
        // The walker's dot belongs at 378 - 268 / 3 - 58, about 230.67, so the square is centred
        // on row 231.
        const int walkerInk = Ink(image, QPoint(394 + 318, 58 + 231));
        QVERIFY(walkerInk > 0);
        QVERIFY2(bicycleInk > walkerInk, qPrintable(QString("%1 vs %2").arg(bicycleInk).arg(walkerInk)));
        QCOMPARE(Rgb(image.pixelColor(313, 286 + 16)), QRgb(0x00FFFF));  // walker a third of the way up
        QCOMPARE(Rgb(image.pixelColor(394 + 326, 58 + 150)), QRgb(0xFF0000));  // difference guide
    }

    // What single steps show, caught in the step's delay: the walker's top
    // 378 - (378 - i) / 3, its guide in gamen a pixel above its dot, the
    // label at (2 i / 3 + 50, 429 - i), each a float of the exact value.
    void stepValues_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("time");
        QTest::addColumn<float>("walkerTop");
        QTest::addColumn<float>("walkerGuide");
        QTest::addColumn<float>("graphX");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<float>("labelTop");
        QTest::addColumn<float>("labelLeft");
        QTest::newRow("first, automatic") << Run::TwoAuto << 378 << " 0.0" << 378.f << 319.f << 50.f << "0" << 302.f << 51.f;
        QTest::newRow("first, manual") << Run::TwoManual << 378 << " 0.0" << 378.f << 319.f << 50.f << " 0" << 302.f << 51.f;
        // One step in, the walker has moved a third of a pixel: its top is 377.666667 and its
        // guide 59 less, 318.666667. The label's top is 754 / 3 + 50 = 301.333333. Whole numbers
        // here would mean the fraction was lost.
        QTest::newRow("second") << Run::TwoAuto << 377 << " .2" << 377.666667f << 318.666667f << 51.f << "0"
                                << 301.333333f << 52.f;
        QTest::newRow("first tenth of a km") << Run::TwoAuto << 374 << " .8" << 376.666667f << 317.666667f << 54.f
                                             << "0.1" << 299.333333f << 55.f;
        QTest::newRow("1.0 is never shown") << Run::TwoAuto << 373 << " 1.1" << 376.333333f << 317.333333f << 55.f
                                            << "0.1" << 298.666667f << 56.f;
        // The differences are 2/15 of the time shown. 3.5 minutes give 0.4666…, and the automatic
        // run cuts this to "0.4" rather than rounding it to 0.5.
        QTest::newRow("3.5 at 362") << Run::TwoAuto << 362 << " 3.5" << 372.666667f << 313.666667f << 66.f << "0.4"
                                    << 291.333333f << 67.f;
        QTest::newRow("5 minutes, automatic") << Run::TwoAuto << 355 << " 5.0" << 370.333333f << 311.333333f << 73.f
                                              << "0.6" << 286.666667f << 74.f;
        // The same step as the row before, but a manual run shows the difference with 15
        // significant digits instead of cutting it to one decimal.
        QTest::newRow("5 minutes, manual") << Run::TwoManual << 355 << " 5.0" << 370.333333f << 311.333333f << 73.f
                                           << " 0.666666666666667" << 286.666667f << 74.f;
        // This comes from the time as displayed: 7.4 * 2 / 15 = 0.98666…. The unrounded time of 34
        // steps, 34 / 4.6 minutes, would give 0.9855 instead.
        QTest::newRow("7.4, manual") << Run::TwoManual << 344 << " 7.4" << 366.666667f << 307.666667f << 84.f
                                     << " 0.986666666666667" << 279.333333f << 85.f;
        QTest::newRow("7.6, manual") << Run::TwoManual << 343 << " 7.6" << 366.333333f << 307.333333f << 85.f
                                     << " 1.01333333333333" << 278.666667f << 86.f;
        QTest::newRow("15 minutes") << Run::TwoManual << 309 << " 15.0" << 355.f << 296.f << 119.f << " 2" << 256.f
                                    << 120.f;
        QTest::newRow("59.8") << Run::TwoAuto << 103 << " 59.8" << 286.333333f << 227.333333f << 325.f << "7.9"
                              << 118.666667f << 326.f;
    }
    void stepValues()
    {
        QFETCH(Run, run);
        QFETCH(int, at);
        QFETCH(QString, time);
        QFETCH(float, walkerTop);
        QFETCH(float, walkerGuide);
        QFETCH(float, graphX);
        QFETCH(QString, difference);
        QFETCH(float, labelTop);
        QFETCH(float, labelLeft);
        FormFixture t;
        t.tickAll();
        t.pressNextWhenStopped();
        bool seen = false;
        t.loop.onPass = [&](std::int64_t limit) {
            // A positive limit means the pass belongs to a step's delay, when the step has drawn
            // and i still has its value. Only the first such pass is checked.
            if (limit <= 0 || t.form->i != Int16(at) || seen)
                return;
            // Set before the checks, because a failing QCOMPARE leaves only this lambda; the
            // failure is still recorded for the test.
            seen = true;
            auto& f = t.f();
            QCOMPARE(QString::fromStdString(f.Text1.Text()), time);
            QCOMPARE(QString::fromStdString(f.Text2.Text()), time);
            // Exactly: QCOMPARE lets floats a few units apart pass.
            QCOMPARE(Bits(f.Shape1[1].Top()), Bits(walkerTop));
            QCOMPARE(QString::fromStdString(f.Text3.Text()), difference);
            QCOMPARE(Bits(f.Text3.Top()), Bits(labelTop));
            QCOMPARE(Bits(f.Text3.Left()), Bits(labelLeft));
            // The guide starts at gamen's left edge and ends at the column of the step's dot.
            QCOMPARE(Ends(f.Line4[1]), (LineEnds{0, walkerGuide, graphX, walkerGuide}));
        };
        Start(t, run);
        // If the run never reached the step, none of the checks above would have run, and the row
        // would pass.
        QVERIFY(seen);
    }

    void timeReadoutEveryStep()
    {
        FormFixture t;
        std::vector<std::string> texts;
        // Each delay has one pass with a positive limit and a last one with zero. Keeping the
        // first kind gives one text per step, so texts[n] belongs to i = 378 - n.
        t.loop.onPass = [&](std::int64_t limit) {
            if (limit > 0)
                texts.push_back(t.f().Text1.Text());
        };
        t.run([&] { t.form->Command1_Click(); });
        QCOMPARE(texts.size(), std::size_t(277));
        QCOMPARE(texts.front(), std::string(" 0.0"));
        QCOMPARE(texts[1], std::string(" .2"));
        QCOMPARE(texts[5], std::string(" 1.1"));
        // Index 23 is i = 355, the step at which a manual run first waits.
        QCOMPARE(texts[23], std::string(" 5.0"));
        QCOMPARE(texts.back(), std::string(" 60.0"));
        // The readout jumps from .8 at 374 to 1.1 at 373, so this text must not turn up at any
        // step.
        QCOMPARE(std::count(texts.begin(), texts.end(), std::string(" 1.0")), 0);
    }

    void manualRunStops_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<int>("nextPressedAt");  // a step between stops, or 0
        QTest::addColumn<QList<int>>("stops");
        // Five minutes are 23 steps, so the stops go from 355 down by 23 to 125. Neither the first
        // step, 378, nor the last, 102, is among the waits.
        const QList<int> all{355, 332, 309, 286, 263, 240, 217, 194, 171, 148, 125};
        QTest::newRow("bicycle") << Run::BicycleManual << 0 << all;
        QTest::newRow("two movers") << Run::TwoManual << 0 << all;
        // A press between stops leaves the flag set, and the checkpoint at 355 uses it up without
        // waiting. The first wait is then at 332.
        QTest::newRow("Next at 2 minutes passes 5") << Run::BicycleManual << 369 << all.mid(1);
    }
    void manualRunStops()
    {
        QFETCH(Run, run);
        QFETCH(int, nextPressedAt);
        QFETCH(QList<int>, stops);
        FormFixture t;
        QList<int> seen;
        int stalls = 0;
        t.loop.onPass = [&](std::int64_t limit) {
            // A checkpoint whose flag is set already must not sleep for an event.
            if (limit == testing::kNoLimit && t.form->nextFlag != 0)
                ++stalls;
            // A nextPressedAt of 0 matches no step, so those rows press Next only at the stops.
            if (limit > 0 && t.form->i == Int16(nextPressedAt))
                t.f().Command6.Click();
            if (limit > 0 && t.form->i < Int16(378))
                QVERIFY(t.f().Command6.Enabled());  // enabled from the first stop on
        };
        t.loop.onIdle = [&] {
            // A clear flag here means the run is waiting at a checkpoint. The step is noted before
            // the click, which lets the run go on.
            if (t.form->nextFlag == 0) {
                seen << t.form->i.value();
                t.f().Command6.Click();
            }
        };
        Start(t, run);
        QCOMPARE(seen, stops);
        QCOMPARE(stalls, 0);
        QCOMPARE(t.form->i, Int16(101));
    }

    void fillModeByRun_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<bool>("filled");
        QTest::newRow("automatic, graph box off") << Run::BicycleAuto << false;
        QTest::newRow("manual bicycle fills every step") << Run::BicycleManual << true;
        QTest::newRow("two movers only with the graph box") << Run::TwoManual << false;
    }
    // Unlike the end-state tests this one leaves tickAll out, so the boxes stay as the form starts
    // with them and the fill mode depends on the kind of run.
    void fillModeByRun()
    {
        QFETCH(Run, run);
        QFETCH(bool, filled);
        FormFixture t;
        t.pressNextWhenStopped();
        Start(t, run);
        QCOMPARE(t.f().gamen.FillSolid(), filled);
    }

    // A handler clicked while a run processes events runs nested in it. Every
    // box is ticked, so a run that went on drawing after the click would show.
    void nestedHandlers_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<int>("at");          // the step at whose delay, or stop, the click comes
        QTest::addColumn<bool>("atStop");     // at the checkpoint rather than in the delay
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("nextAt");      // after the click, Next is pressed at the first pass at this step
        QTest::addColumn<int>("endI");
        QTest::addColumn<int>("endFlag");
        QTest::addColumn<bool>("nextEnabled");
        QTest::addColumn<QList<int>>("stops");  // the steps at which a pass waited for Next
        QTest::addColumn<QString>("endsLike");  // the run whose end the window shows alone, or the reset

        const QList<int> inner{355, 332, 309, 286, 263, 240, 217, 194, 171, 148, 125};
        // After a reset the interrupted run still ends by taking one off i, which leaves 6 here.
        // With two runs in progress the second takes off another and leaves 5, as
        // resetAtANestedRunsStop checks.
        QTest::newRow("reset in a delay, automatic")
            << Run::BicycleAuto << 300 << false << "Command3" << 0 << 6 << 1 << false << QList<int>{} << "reset";
        QTest::newRow("reset in a delay, manual")
            << Run::TwoManual << 300 << false << "Command3" << 0 << 6 << 1 << false << QList<int>{355, 332, 309}
            << "reset";
        // The checkpoint after this delay reads i as the reset left it.
        QTest::newRow("reset in the delay of a stop")
            << Run::BicycleManual << 309 << false << "Command3" << 0 << 6 << 1 << false << QList<int>{355, 332}
            << "reset";
        QTest::newRow("reset at a stop")
            << Run::BicycleManual << 332 << true << "Command3" << 0 << 6 << 0 << false << QList<int>{355, 332}
            << "reset";
        // Only a checkpoint enables Next: here the inner manual run's, which
        // leaves it enabled for the rest of the automatic run's delay.
        QTest::newRow("Next in a delay, automatic")
            << Run::TwoAuto << 300 << false << "Command4" << 101 << 100 << 1 << true << inner << "Command4";
        // The inner run ends with i at 101. The outer one, back from its delay, takes one more off
        // and stops, hence 100.
        QTest::newRow("run in a delay")
            << Run::BicycleAuto << 300 << false << "Command2" << 0 << 100 << 1 << false << QList<int>{}
            << "Command2";
        QTest::newRow("run in the delay of a stop")
            << Run::TwoManual << 309 << false << "Command1" << 0 << 100 << 1 << false << QList<int>{355, 332}
            << "Command1";
        QTest::newRow("manual run in a delay")
            << Run::TwoAuto << 300 << false << "Command4" << 0 << 100 << 0 << true << inner << "Command4";
        // An automatic run leaves the flag set. The outer checkpoint therefore passes without a
        // second wait and clears it, which is why there is a single stop and the flag ends as 0.
        QTest::newRow("automatic run at a stop")
            << Run::TwoManual << 355 << true << "Command1" << 0 << 100 << 0 << false << QList<int>{355}
            << "Command1";
        // The inner run leaves the flag clear: the outer stop waits once more.
        QTest::newRow("manual run at a stop")
            << Run::BicycleManual << 355 << true << "Command5" << 0 << 100 << 0 << true
            << QList<int>{355} + inner + QList<int>{101} << "Command5";
        // At 110 the inner run is past its last stop at 125, so this press isn't used up there.
        // The outer checkpoint finds the flag set, and the wait at 101 seen in the row before
        // doesn't happen.
        QTest::newRow("manual run at a stop, Next after its last stop")
            << Run::BicycleManual << 355 << true << "Command5" << 110 << 100 << 0 << true
            << QList<int>{355} + inner << "Command5";
    }
    void nestedHandlers()
    {
        QFETCH(Run, run);
        QFETCH(int, at);
        QFETCH(bool, atStop);
        QFETCH(QString, click);
        QFETCH(int, nextAt);
        QFETCH(int, endI);
        QFETCH(int, endFlag);
        QFETCH(bool, nextEnabled);
        QFETCH(QList<int>, stops);
        QFETCH(QString, endsLike);
        FormFixture t;
        t.tickAll();
        // Looked up by object name, so the click goes through the real button rather than straight
        // to the handler.
        auto* button = t.widget()->findChild<QAbstractButton*>(click);
        QVERIFY(button);
        bool clicked = false;
        bool nextPressed = false;
        int depthAtClick = 0;
        bool taken = false;
        QImage pictureAfterClick;
        testing::Scene sceneAfterClick;
        // What the window shows once the click's handler, and a run it
        // started, have ended, before the run it came in goes on.
        auto takeOnceEnded = [&] {
            // The handler's own run has ended once the number of runs is back to what it was at
            // the click. After a reset that holds at once; after a run button it holds only many
            // passes later, so the hooks below keep asking.
            if (!clicked || taken || t.form->RunsInProgress() != depthAtClick)
                return;
            taken = true;
            pictureAfterClick = t.grab();
            sceneAfterClick = testing::SceneOf(t.f());
        };
        auto clickOnce = [&] {
            if (clicked || t.form->i != Int16(at))
                return false;
            // Both values are set before the click, since takeOnceEnded relies on them and the
            // click must not be repeated by a later pass at the same step.
            clicked = true;
            depthAtClick = t.form->RunsInProgress();
            button->click();
            takeOnceEnded();
            return true;
        };
        t.loop.onPass = [&](std::int64_t limit) {
            // Asked first in each pass and each idle call, so the picture is taken before this
            // hook clicks anything else.
            takeOnceEnded();
            if (limit > 0 && !atStop && clickOnce())
                return;
            if (clicked && !nextPressed && t.form->i == Int16(nextAt)) {
                nextPressed = true;
                QVERIFY(t.f().Command6.Enabled());
                t.click("Command6");
            }
        };
        QList<int> waited;
        t.loop.onIdle = [&] {
            takeOnceEnded();
            if (t.form->nextFlag != 0)
                return;
            // Noted before the click, so for a click at a stop the list begins with the outer
            // run's own step.
            waited << t.form->i.value();
            // The return keeps this call from pressing Next as well, which would release a stop
            // just after the click that is being tested.
            if (atStop && clickOnce())
                return;
            t.f().Command6.Click();
        };
        Start(t, run);
        QVERIFY(clicked);
        // If the picture was never taken, the comparisons below would be made against an empty
        // image.
        QVERIFY(taken);
        QCOMPARE(t.form->RunsInProgress(), 0);
        // Rows with a nextAt of 0 must not have pressed Next in a pass; the others must have
        // reached that step after the click.
        QCOMPARE(nextPressed, nextAt != 0);
        QCOMPARE(t.form->i, Int16(endI));
        QCOMPARE(t.form->nextFlag, Int16(endFlag));
        QCOMPARE(t.f().Command6.Enabled(), nextEnabled);
        QCOMPARE(waited, stops);
        // Once the click has ended the run, nothing more is drawn or moved.
        QCOMPARE(t.grab(), pictureAfterClick);
        QCOMPARE(testing::SceneOf(t.f()), sceneAfterClick);
        // And the window shows what the reset, or the inner run alone, leaves.
        const auto alone = testing::Alone(endsLike);
        QCOMPARE(testing::SceneOf(t.f(), false), testing::SceneOf(alone->f(), false));
        QCOMPARE(t.grab(), alone->grab());
    }

    // A reset at the stop of a run nested in another run's delay: the inner
    // run ends at once, and the outer after its delay, drawing nothing more.
    void resetAtANestedRunsStop_data()
    {
        QTest::addColumn<Run>("outer");
        QTest::newRow("in an automatic run") << Run::TwoAuto;
        QTest::newRow("in a manual run's delay") << Run::TwoManual;
    }
    void resetAtANestedRunsStop()
    {
        QFETCH(Run, outer);
        FormFixture t;
        t.tickAll();
        bool nested = false, reset = false;
        // Stays -1 until the inner run has ended, so the check for 6 also fails if that is never
        // seen while the outer run is still in progress.
        int innerEnded = -1;
        t.loop.onPass = [&](std::int64_t limit) {
            if (!nested && limit > 0 && t.form->i == Int16(300)) {
                nested = true;
                t.click("Command4");
            }
            // After the reset, going from two runs to one marks the end of the inner run. i is
            // read here, before the outer run takes its own one off.
            if (reset && innerEnded < 0 && t.form->RunsInProgress() == 1)
                innerEnded = t.form->i.value();
        };
        t.loop.onIdle = [&] {
            if (t.form->nextFlag != 0)
                return;
            if (!nested)
                return t.click("Command6");  // the outer run's own stops
            // The inner run's stop at 0 minutes passes; at 5 it waits.
            QCOMPARE(t.form->RunsInProgress(), 2);
            QCOMPARE(t.form->i, Int16(355));
            // Reset is clicked in place of Next, so nothing sets the flag again and it must still
            // be clear at the end.
            reset = true;
            t.click("Command3");
        };
        Start(t, outer);
        QVERIFY(reset);
        QCOMPARE(innerEnded, 6);
        QCOMPARE(t.form->i, Int16(5));
        QCOMPARE(t.form->nextFlag, Int16(0));
        QVERIFY(!t.f().Command6.Enabled());
        const auto alone = testing::Alone("reset");
        QCOMPARE(testing::SceneOf(t.f(), false), testing::SceneOf(alone->f(), false));
        QCOMPARE(t.grab(), alone->grab());
    }

    void resetInADelayFinishesTheWait()
    {
        FormFixture t;
        std::uint32_t resetAt = 0;
        // With the clock moving 1 ms per pass, a delay of 20 ms has many passes, and a click can
        // come in the middle of it.
        t.loop.stepMs = 1;
        t.loop.onPass = [&](std::int64_t) {
            // Zero stands for not yet reset, so the reset happens once, at the first pass of step
            // 300.
            if (t.form->i == Int16(300) && resetAt == 0) {
                resetAt = t.clock.now;
                t.form->Command3_Click();
            }
        };
        t.run([&] { t.form->Command1_Click(); });
        // That pass comes 1 ms into the delay, so 19 of the 20 ms are left. A reset that cut the
        // wait short would give less, and a run that carried on would give far more.
        QCOMPARE(t.clock.now - resetAt, 19u);  // the rest of that step's 20 ms
        // The reset's text has no leading blank, unlike the times the steps write, so a step drawn
        // after the reset would show here.
        QCOMPARE(t.f().Text1.Text(), std::string("0.0"));
    }

    // Clicks on run buttons during runs, over and over, nest runs deeply.
    void deepNesting()
    {
        FormFixture t;
        constexpr int kDepth = 200;
        int depth = 0;
        t.loop.onPass = [&](std::int64_t limit) {
            // Each new run is interrupted in the delay of its first step, so none of the outer
            // runs gets any further before the next one starts inside it.
            if (limit > 0 && depth < kDepth && t.form->i == Int16(378)) {
                ++depth;
                QTest::mouseClick(t.widget()->findChild<QWidget*>("Command2"), Qt::LeftButton);
            }
        };
        t.run([&] { t.form->Command1_Click(); });
        QCOMPARE(depth, kDepth);
        // The innermost run leaves 101, and each of the 200 runs around it takes one more off: 101
        // - 200 = -99. The value must be able to go below zero.
        QCOMPARE(t.form->i, Int16(101 - kDepth));
        // The walker stands at its end position, which the outermost run, for the bicycle alone,
        // would not have brought about.
        QCOMPARE(t.f().Shape1[1].Top(), 286.f);
    }

    void waitAcrossTheCounter_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("passes");
        // The counter is read before each pass and tested after it: the pass
        // that reaches the due time is followed by one more that does not sleep.
        QTest::newRow("plain") << 1000u << 20 << 21;
        // The counter starts 10 below its wrap, so the due time is 0x0000000A, a smaller number
        // than the start. Comparing the two directly would end the wait at once.
        QTest::newRow("across the wrap") << 0xFFFFFFF6u << 20 << 21;
        // Here the due time is 0x8000000A, which turns negative if read as a signed number.
        QTest::newRow("across 2^31") << 0x7FFFFFF6u << 20 << 21;
        QTest::newRow("zero processes nothing") << 5u << 0 << 0;
        QTest::newRow("negative processes nothing") << 5u << -5 << 0;
        // The first pass sleeps the one millisecond, and the second finds the time reached.
        QTest::newRow("one pass at least") << 5u << 1 << 2;
    }
    void waitAcrossTheCounter()
    {
        QFETCH(quint32, start);
        QFETCH(int, ms);
        QFETCH(int, passes);
        testing::FakeClock clock(start);
        testing::FakeLoop loop(clock);
        loop.stepMs = 1;
        std::vector<std::int64_t> limits;
        loop.onPass = [&](std::int64_t limit) { limits.push_back(limit); };
        // A wait that never ends is stopped by an exception instead of hanging the test. For 20 ms
        // the bound is 2100 passes, where 21 are expected; for zero and negative waits it is 100.
        loop.passLimit = 100 * (std::max(ms, 0) + 1);
        // The engine asks the loop for a wake through the second function, and the loop reports it
        // back through OnWake below. Without either half the coroutine would never be resumed.
        run::Engine engine([&] { return clock.now; }, [&](std::uint32_t r) { loop.WakeAt(r); });
        loop.OnWake([&] { engine.Woken(); });
        loop.runsInProgress = [&] { return engine.Depth(); };
        bool done = false;
        QVERIFY(engine.Start([&] { return WaitThen(engine, ms, done); }));
        try {
            loop.Run();
        } catch (const testing::RunawayWait& e) {
            QFAIL(e.what());
        }
        QVERIFY(done);
        QCOMPARE(loop.passes, passes);
        // The wait ends exactly on time, and a negative one takes none. Subtracting unsigned
        // numbers keeps the result right across the wrap.
        QCOMPARE(clock.now - start, quint32(std::max(ms, 0)));
        // With no passes the list is empty, and front and back must not be called on it.
        if (passes > 0) {
            QCOMPARE(limits.front(), std::int64_t(ms));  // sleeps no longer than the wait's end
            QCOMPARE(limits.back(), std::int64_t(0));
        }
    }

    void delayFromSpeedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        QTest::newRow("default") << "20" << 20;
        QTest::newRow("leading zero") << "01" << 1;
        // Halves go to the even neighbour, so 1.5 and 2.5 both give 2.
        QTest::newRow("1.5 to even") << "1.5" << 2;
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("0.4") << "0.4" << 0;
        // Text without a number counts as zero instead of being an error.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("negative") << "-5" << -5;
        // Values outside the int range are held at its ends, here 2147483647, rather than wrapping
        // to some other delay.
        QTest::newRow("past 32 bits") << "3000000000" << INT_MAX;
        QTest::newRow("past 32 bits, negative") << "-3000000000" << INT_MIN;
        // Too large even for a double, whose limit is near 1.8e308, yet it must end at the same
        // bound as a merely large number.
        QTest::newRow("past a double") << "1e400" << INT_MAX;
        QTest::newRow("past a double, negative") << "-1e400" << INT_MIN;
        // The sign must survive the blanks around it, or the result would be INT_MAX.
        QTest::newRow("past a double after blanks") << " - 1e400" << INT_MIN;
    }
    void delayFromSpeedText()
    {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QCOMPARE(run::DelayOf(text.toStdString()), ms);
    }

    void speedTexts_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("passes");
        QTest::addColumn<qint64>("firstLimit");
        QTest::newRow("zero: no events at all") << "0" << 0 << qint64(0);
        // Each of the 277 steps takes two passes, one that sleeps the whole delay and one that
        // finds it over.
        QTest::newRow("huge: still processes events") << "3000000000" << 2 * 277 << qint64(INT_MAX);
        QTest::newRow("beyond a double") << "1e400" << 2 * 277 << qint64(INT_MAX);
        // A negative delay acts like zero: the run goes through all its steps without a single
        // pass.
        QTest::newRow("hugely negative: no wait") << "-1e400" << 0 << qint64(0);
    }
    void speedTexts()
    {
        QFETCH(QString, speed);
        QFETCH(int, passes);
        QFETCH(qint64, firstLimit);
        FormFixture t;
        t.f().Combo1.SetText(speed.toStdString());
        std::int64_t first = 0;
        t.loop.onPass = [&](std::int64_t limit) {
            // Keeps the first limit that isn't zero. With no passes it stays 0, which is what
            // those rows expect.
            if (first == 0)
                first = limit;
        };
        try {
            t.run([&] { t.form->Command2_Click(); });
        } catch (const testing::RunawayWait& e) {
            QFAIL(e.what());  // a delay across the counter's wrap that never ends
        }
        QCOMPARE(t.loop.passes, passes);
        QCOMPARE(first, firstLimit);
        QCOMPARE(t.form->i, Int16(101));
    }

    void speedChangeTakesEffectNextStep()
    {
        FormFixture t;
        std::vector<std::int64_t> limits;
        t.loop.onPass = [&](std::int64_t limit) {
            if (limit > 0)
                limits.push_back(limit);
            if (t.form->i == Int16(300))
                t.f().Combo1.SetText("05");
        };
        t.run([&] { t.form->Command1_Click(); });
        // limits[n] belongs to i = 378 - n. The text changes during the wait of step 300, which
        // had already begun with 20 ms; step 299 is the first to read the new 5.
        QCOMPARE(limits[378 - 300], std::int64_t(20));
        QCOMPARE(limits[378 - 299], std::int64_t(5));
    }

    void boxTickedMidRunActsFromTheNextStep()
    {
        FormFixture t;
        t.f().Text3.SetText("old");
        t.loop.onPass = [&](std::int64_t) {
            // Since i counts down, the check at 250 below comes earlier in the run than this tick
            // at 200.
            if (t.form->i == Int16(200))
                t.f().Check6.SetValue(1);
            // With the box still off, the steps so far must have left the text alone.
            if (t.form->i == Int16(250))
                QCOMPARE(t.f().Text3.Text(), std::string("old"));
        };
        t.run([&] { t.form->Command2_Click(); });
        // Ticking the box is enough for the later steps to write the label, which ends with the
        // same text and position as in a run that had it ticked from the start.
        QCOMPARE(t.f().Text3.Text(), std::string("8"));
        QCOMPARE(t.f().Text3.Left(), 327.f);
    }
};

QTEST_MAIN(RunTest)
#include "run_test.moc"
