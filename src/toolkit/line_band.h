// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "toolkit/line_points.h"

namespace toolkit {

// A rectangle from (left, top) to (right, bottom), in layout pixels.
struct PixelBox {
    double left, top, right, bottom;
};

// The whole pixels a solid line of this width covers where it lies level or
// upright: from the pixel of one end point to that of the other, both taken
// in, and across it the whole pixels its width covers about its middle. On
// whole pixels of the layout, so that at any screen scale the band meets the
// shapes beneath it as it does at one device pixel a pixel. None for a
// slanting line.
std::optional<PixelBox> LineBand(const LinePoints& line, double width);

}  // namespace toolkit
