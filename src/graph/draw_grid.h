#pragma once

#include "format/int16.h"
#include "toolkit/canvas.h"

namespace graph {

// Clears the graph canvas and draws the empty distance-time graph: a 6 by 6
// grid of 46-pixel steps from the origin (50, 320), doubled axes and the axis
// labels. Both loops count with the form's `i`, which is left at 7.
void DrawGrid(toolkit::Canvas& gamen, format::Int16& i);

}  // namespace graph
