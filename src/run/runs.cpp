/*
 * Plays the movers' animation by counting the form's shared `i` down, with one step coroutine for
 * each value. A step moves, draws and labels from `i`, then waits; the manual steps add a
 * checkpoint after the delay. Because `i` is shared, a run nested in that waiting also moves the
 * count of the run around it.
 */
#include "run/runs.h"

#include "run/step_blocks.h"

namespace run {

namespace {

using Step = Task<> (*)(RunForm&);

Task<> RunFrame(RunForm& f, Step step, Movers movers)
{
    f.reset();
    // A full count leaves `i` at 101, which RunEnd looks for; when a nested run has already left
    // 101, this loop's own decrement makes it 100.
    for (f.i = 378; f.i >= 102; f.i = f.i - 1)
        co_await step(f);
    RunEnd(f, movers);
}

Task<> BicycleAutomaticStep(RunForm& f)
{
    BicycleMove(f);
    const std::string timeText = TimeReadout(f);
    GraphPlot(f);
    PositionGuides(f);
    TimeGuide(f);
    TimeLabel(f, timeText);
    co_await Delay(f);
}

Task<> BicycleManualStep(RunForm& f)
{
    BicycleMove(f);
    const std::string timeText = TimeReadout(f);
    // GraphDot leaves the fill mode alone, so filling is turned on here, ticked box or not.
    f.gamen.SetFillSolid();
    GraphDot(f);
    PositionGuides(f);
    TimeGuide(f);
    TimeLabel(f, timeText);
    co_await Delay(f);
    co_await Checkpoint(f, timeText, Movers::Bicycle);
}

template <std::string (*DifferenceText)(const std::string&)>
Task<std::string> TwoMoverStep(RunForm& f)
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
    co_await Delay(f);
    // Made before the delay, so the checkpoint gets this step's time even if `i` has changed
    // since.
    co_return timeText;
}

Task<> TwoMoverAutomaticStep(RunForm& f) { co_await TwoMoverStep<AutomaticDifferenceText>(f); }

Task<> TwoMoverManualStep(RunForm& f)
{
    co_await Checkpoint(f, co_await TwoMoverStep<ManualDifferenceText>(f), Movers::Two);
}

}  // namespace

Task<> BicycleAutomatic(RunForm& f) { return RunFrame(f, BicycleAutomaticStep, Movers::Bicycle); }

Task<> BicycleManual(RunForm& f) { return RunFrame(f, BicycleManualStep, Movers::Bicycle); }

Task<> TwoMoverAutomatic(RunForm& f) { return RunFrame(f, TwoMoverAutomaticStep, Movers::Two); }

Task<> TwoMoverManual(RunForm& f) { return RunFrame(f, TwoMoverManualStep, Movers::Two); }

}  // namespace run
