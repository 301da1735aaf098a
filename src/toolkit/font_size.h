#pragma once

#include <cmath>

namespace toolkit {

// Whole pixels of a font size given in points at 96 dots per inch
// (9.75 pt is 13 px, 14.25 pt is 19 px). Sizes are kept in pixels so the
// layout holds whatever the screen's dots per inch.
inline int PixelsOfPoints(float points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace toolkit
