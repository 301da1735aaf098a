// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/line_pixels.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// The distance from (x, y) to the line from a to b.
double Distance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay, squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

}  // namespace

std::vector<PixelSpan> RoundLinePixels(double x1, double y1, double x2, double y2, double width, double scale)
{
    // In device pixels; each centre is taken a hair up and left of itself,
    // so that one lying just at the edge falls in on the right and bottom.
    const double ax = x1 * scale, ay = y1 * scale, bx = x2 * scale, by = y2 * scale;
    const double half = width / 2 * scale, hair = 1e-6;
    const int top = static_cast<int>(std::floor(std::min(ay, by) - half)) - 1;
    const int bottom = static_cast<int>(std::ceil(std::max(ay, by) + half)) + 1;
    const int left = static_cast<int>(std::floor(std::min(ax, bx) - half)) - 1;
    const int right = static_cast<int>(std::ceil(std::max(ax, bx) + half)) + 1;
    std::vector<PixelSpan> spans;
    for (int row = top; row <= bottom; ++row) {
        PixelSpan span{row, 0, 0};
        bool found = false;
        for (int column = left; column <= right; ++column) {
            if (Distance(column + 0.5 - hair, row + 0.5 - hair, ax, ay, bx, by) >= half)
                continue;
            if (!found)
                span.left = column;
            span.right = column + 1;
            found = true;
        }
        if (found)
            spans.push_back(span);
    }
    return spans;
}

}  // namespace toolkit
