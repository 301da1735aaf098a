// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/line_band.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit {

namespace {

std::pair<double, double> Across(double centre, double width)
{
    // Adding a half before the floor rounds the near edge to a whole pixel: width 1 at centre 10
    // covers 10 to 11, width 2 covers 9 to 11.
    const double first = std::floor(centre - width / 2 + 0.5);
    return {first, first + std::round(width)};
}

std::pair<double, double> Along(double a, double b)
{
    // The ends may come in either order; 7.9 and 3.2 give 3 to 8.
    return {std::floor(std::min(a, b)), std::floor(std::max(a, b)) + 1};
}

}  // namespace

std::optional<PixelBox> LineBand(const LinePoints& line, double width)
{
    // A line whose two ends coincide is taken here, as level, one pixel long.
    if (line.y1 == line.y2) {
        const auto [left, right] = Along(line.x1, line.x2);
        const auto [top, bottom] = Across(line.y1, width);
        return PixelBox{left, top, right, bottom};
    }
    if (line.x1 == line.x2) {
        const auto [top, bottom] = Along(line.y1, line.y2);
        const auto [left, right] = Across(line.x1, width);
        return PixelBox{left, top, right, bottom};
    }
    return std::nullopt;
}

}  // namespace toolkit
