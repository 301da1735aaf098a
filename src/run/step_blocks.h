#pragma once

// The blocks the runs' steps are made of. Each works on the form as it is
// when it runs, reading `i` and the check boxes afresh; a block whose box is
// not ticked leaves its overlay where it was.

#include <string>

#include "run/run_form.h"
#include "run/spoken_text.h"

namespace run {

// The step's time in minutes, whole tenths from 0 at i = 378 to 60 at i = 102.
double TimeValue(format::Int16 i);
// The bicycle's top becomes i.
void BicycleMove(RunForm& f);
// Writes the step's time text into the time readout and gives it back.
std::string TimeReadout(RunForm& f);
// The bicycle's dot in the graph, filled, with the given radius.
void BicycleDot(RunForm& f, float radius);
// If the graph box is ticked: filling on, then the bicycle's dot.
void GraphPlot(RunForm& f);
// If the graph box is ticked: the bicycle's dot, in whatever fill mode is on.
void GraphDot(RunForm& f);
// If the position box is ticked: the bicycle's guide from the road into the graph.
void PositionGuides(RunForm& f);
// If the time box is ticked: a vertical line at the step's time in the graph.
void TimeGuide(RunForm& f);
// If the time value box is ticked: the time text under the time guide.
void TimeLabel(RunForm& f, const std::string& timeText);
// Waits for the delay the speed box gives now.
Task<> Delay(RunForm& f);
// At every 5 minutes short of 60: enables Next and waits until it is
// pressed; where it waits, it says what the window shows.
Task<> Checkpoint(RunForm& f, std::string timeText, Movers movers);
// After the loop: where the run got to the far end, says what the window shows.
void RunEnd(RunForm& f, Movers movers);

// The walker's top, a third of the bicycle's way up from the start line.
double WalkerTop(format::Int16 i);
// The walker's top becomes WalkerTop(i); gives it back.
double WalkerMove(RunForm& f);
// If the graph box is ticked, read before each dot: the walker's dot, then
// filling on and the bicycle's larger dot.
void TwoMoverPlot(RunForm& f, double w);
// If the position box is ticked: the bicycle's guide, then the walker's.
void TwoMoverGuides(RunForm& f, double w);
// If the difference box is ticked: a vertical line from the bicycle's dot down to the walker's.
void DifferenceGuide(RunForm& f, double w);
// If the difference value box is ticked: the text beside the difference guide.
void DifferenceLabel(RunForm& f, const std::string& differenceText);

// The distance between the two movers in km at the step's time, rounded
// down to a tenth ("0.6" at 5 minutes).
std::string AutomaticDifferenceText(const std::string& timeText);
// The same with every digit, always after a space (" 0.666666666666667").
std::string ManualDifferenceText(const std::string& timeText);

}  // namespace run
