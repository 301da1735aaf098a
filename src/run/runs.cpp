#include "run/runs.h"

#include "run/step_blocks.h"

namespace run {

namespace {

using Step = void (*)(RunForm&);

void RunFrame(RunForm& f, Step step, Movers movers)
{
    f.reset();
    for (f.i = 378; f.i >= 102; f.i = f.i - 1)
        step(f);
    RunEnd(f, movers);
}

void BicycleAutomaticStep(RunForm& f)
{
    BicycleMove(f);
    const std::string timeText = TimeReadout(f);
    GraphPlot(f);
    PositionGuides(f);
    TimeGuide(f);
    TimeLabel(f, timeText);
    Delay(f);
}

void BicycleManualStep(RunForm& f)
{
    BicycleMove(f);
    const std::string timeText = TimeReadout(f);
    f.gamen.SetFillSolid();
    GraphDot(f);
    PositionGuides(f);
    TimeGuide(f);
    TimeLabel(f, timeText);
    Delay(f);
    Checkpoint(f, timeText, Movers::Bicycle);
}

template <std::string (*DifferenceText)(const std::string&)>
std::string TwoMoverStep(RunForm& f)
{
    BicycleMove(f);
    const std::string timeText = TimeReadout(f);
    const double w = WalkerMove(f);
    TwoMoverPlot(f, w);
    TwoMoverGuides(f, w);
    DifferenceGuide(f, w);
    TimeGuide(f);
    TimeLabel(f, timeText);
    DifferenceLabel(f, DifferenceText(timeText));
    Delay(f);
    return timeText;
}

}  // namespace

void BicycleAutomatic(RunForm& f) { RunFrame(f, BicycleAutomaticStep, Movers::Bicycle); }

void BicycleManual(RunForm& f) { RunFrame(f, BicycleManualStep, Movers::Bicycle); }

void TwoMoverAutomatic(RunForm& f)
{
    RunFrame(f, [](RunForm& g) { TwoMoverStep<AutomaticDifferenceText>(g); }, Movers::Two);
}

void TwoMoverManual(RunForm& f)
{
    RunFrame(f, [](RunForm& g) { Checkpoint(g, TwoMoverStep<ManualDifferenceText>(g), Movers::Two); }, Movers::Two);
}

}  // namespace run
