// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

namespace toolkit {

// One row of device pixels, from left up to right (not included).
struct PixelSpan {
    int row, left, right;
};

// The device pixels of a picture box's drawn line from (x1, y1) to (x2, y2),
// this wide with round ends, all in layout pixels, at `scale` device pixels a
// layout pixel: those whose centre lies less than half the width from the
// line, row by row. A centre that lies just at that distance counts on the
// side a fill's rounding takes, towards the right and the bottom.
std::vector<PixelSpan> RoundLinePixels(double x1, double y1, double x2, double y2, double width, double scale);

}  // namespace toolkit
