/*
 * Turns the shared `i` into positions, times and texts, and holds the waits between steps. Time
 * runs to the right in the graph at x = 428 - i, and distance runs upwards, the bicycle's dot
 * lying at y = i - 58. The walker's top `w` is worked out once a step and handed to the blocks
 * that draw it, while `i` and the check boxes are read again in each block.
 */
#include "run/step_blocks.h"

#include "format/number_read.h"
#include "format/number_text.h"
#include "format/rounding.h"
#include "run/delay.h"
#include "run/wait.h"

namespace run {

namespace {

using format::Int16;

float F(Int16 v) { return static_cast<float>(v.value()); }
float F(double v) { return static_cast<float>(v); }

bool Ticked(const toolkit::CheckBox& box) { return box.Value() == 1; }

// The time text read back as a number; the texts TimeReadout makes always are one.
double TimeOf(const std::string& timeText)
{
    const auto t = format::TextNumber(timeText);
    return t ? t.value() : 0;
}

void BicycleGuides(RunForm& f)
{
    f.Line3[0].SetX1(f.Shape1[0].Left() - 10);
    f.Line3[0].SetX2(390);
    f.Line3[0].SetY1(F(f.i - 1));
    f.Line3[0].SetY2(F(f.i - 1));
    f.Line3[1].SetX1(0);
    f.Line3[1].SetX2(F(428 - f.i));
    f.Line3[1].SetY1(F(f.i - 59));
    f.Line3[1].SetY2(F(f.i - 59));
}

}  // namespace

// At i = 355, 23.1 * 6 / 2.76 is 50.2, floored to 50 and so 5 minutes. Using 378.1 rather than 378
// keeps such whole results from falling just under and losing a tenth.
double TimeValue(Int16 i) { return format::Floor((378.1 - i.toDouble()) * 6 / 2.76) / 10; }

void BicycleMove(RunForm& f) { f.Shape1[0].SetTop(F(f.i)); }

std::string TimeReadout(RunForm& f)
{
    std::string text = format::TimeText(TimeValue(f.i));
    f.Text1.SetText(text);
    return text;
}

void BicycleDot(RunForm& f, float radius) { f.gamen.DrawCircle(F(428 - f.i), F(f.i - 58), radius); }

void GraphPlot(RunForm& f)
{
    if (Ticked(f.Check5)) {
        f.gamen.SetFillSolid();
        BicycleDot(f, 1);
    }
}

void GraphDot(RunForm& f)
{
    if (Ticked(f.Check5))
        BicycleDot(f, 1);
}

void PositionGuides(RunForm& f)
{
    if (Ticked(f.Check1))
        BicycleGuides(f);
}

void TimeGuide(RunForm& f)
{
    if (Ticked(f.Check3)) {
        f.Line6.SetX1(F(428 - f.i));
        f.Line6.SetX2(F(428 - f.i));
        f.Line6.SetY1(10);
        f.Line6.SetY2(380);
    }
}

void TimeLabel(RunForm& f, const std::string& timeText)
{
    if (Ticked(f.Check4)) {
        f.Text2.SetText(timeText);
        f.Text2.SetTop(350);
        f.Text2.SetLeft(F(398 - f.i));
    }
}

// The speed is read at each call, so a new choice takes effect from the next step.
Task<> Delay(RunForm& f) { co_await Wait(f.engine, DelayOf(f.Combo1.Text())); }

Task<> Checkpoint(RunForm& f, std::string timeText, Movers movers)
{
    // 23 steps of `i` are 5 minutes: at 355, 253 / 23 is 11, a stop. At 102 the quotient is whole
    // too, and only the test for under 60 minutes lets the run finish.
    const double q = (f.i - 102).toDouble() / 23;
    const auto minutes = format::LeadingNumber(timeText);
    if (q != format::Floor(q) || !(minutes && minutes.value() < 60))
        co_return;
    f.Command6.SetEnabled(true);
    if (f.nextFlag == 0)
        f.status.Say(SpokenText(minutes.value(), movers, Ticked(f.Check2), Moment::Stop));
    // A nested run's checkpoint clears the same flag, so this one may resume to find it 0 and must
    // wait again.
    do {
        // The remote's keys go on while the run waits here, taken again
        // after a nested run that stopped and went on.
        f.Command6.SetPageKeys(f.nextFlag == 0);
        co_await f.engine.PassUntilSet(f.nextFlag);
    } while (f.nextFlag == 0);
    f.Command6.SetPageKeys(false);
    // Uses up the press, so that the next checkpoint waits for a new one.
    f.nextFlag = 0;
}

// The time is taken at 102, the last step drawn; the 101 left by the loop would give 60.2 minutes.
void RunEnd(RunForm& f, Movers movers)
{
    // A run that a nested reset or run ended leaves `i` lower, and a nested
    // run has said its own end.
    if (f.i == 101)
        f.status.Say(SpokenText(TimeValue(102), movers, Ticked(f.Check2), Moment::End));
}

double WalkerTop(Int16 i) { return 378 - (378 - i).toDouble() / 3; }

double WalkerMove(RunForm& f)
{
    const double w = WalkerTop(f.i);
    f.Shape1[1].SetTop(F(w));
    return w;
}

void TwoMoverPlot(RunForm& f, double w)
{
    if (Ticked(f.Check5))
        f.gamen.DrawCircle(F(428 - f.i), F(w - 58), 1);
    // The walker's dot above takes whatever fill mode it finds; filling is turned on only for the
    // bicycle's.
    if (Ticked(f.Check5)) {
        f.gamen.SetFillSolid();
        BicycleDot(f, 2);
    }
}

void TwoMoverGuides(RunForm& f, double w)
{
    if (!Ticked(f.Check1))
        return;
    BicycleGuides(f);
    f.Line4[0].SetX1(f.Shape1[1].Left() - 10);
    f.Line4[0].SetX2(390);
    f.Line4[0].SetY1(F(w));
    f.Line4[0].SetY2(F(w));
    f.Line4[1].SetX1(0);
    f.Line4[1].SetX2(F(428 - f.i));
    f.Line4[1].SetY1(F(w - 59));
    f.Line4[1].SetY2(F(w - 59));
}

void DifferenceGuide(RunForm& f, double w)
{
    if (Ticked(f.Check2)) {
        f.Line5.SetX1(F(428 - f.i));
        f.Line5.SetY1(F(f.i - 58));
        f.Line5.SetX2(F(428 - f.i));
        f.Line5.SetY2(F(w - 58));
    }
}

void DifferenceLabel(RunForm& f, const std::string& differenceText)
{
    if (Ticked(f.Check6)) {
        f.Text3.SetText(differenceText);
        // The difference guide's middle works out at 2i / 3 + 68, so the text's top keeps 18
        // pixels above it as the guide grows.
        f.Text3.SetTop(F((2 * f.i).toDouble() / 3 + 50));
        f.Text3.SetLeft(F(429 - f.i));
    }
}

std::string AutomaticDifferenceText(const std::string& timeText)
{
    // 5 minutes gives 6.67, floored to 6 and so 0.6, where SpokenText rounds the same distance to
    // 0.7.
    return format::PlainText(format::Floor(TimeOf(timeText) * 2 / 1.5) / 10);
}

std::string ManualDifferenceText(const std::string& timeText)
{
    const double v = TimeOf(timeText) * 2 / 15;
    // The value reaches 1 at 7.5 minutes; below that the leading space is added by hand.
    return v >= 1 ? format::SignedText(v) : " " + format::PlainText(v);
}

}  // namespace run
