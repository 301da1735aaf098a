// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/dot_pixels.h"

#include <cmath>

namespace toolkit {

// The box is found in device pixels, but distances are compared in layout pixels, so radius and
// pen width need no scaling there.
DotPixels DotPixelsOf(double cx, double cy, double radius, double penWidth, bool filled, double scale)
{
    const double reach = (radius + penWidth / 2) * scale;
    const double x = cx * scale, y = cy * scale;
    DotPixels dot;
    dot.left = static_cast<int>(std::floor(x - reach));
    dot.top = static_cast<int>(std::floor(y - reach));
    // Measured from the floored left edge, with one column to spare, so the circle's right side
    // stays inside the box.
    dot.width = static_cast<int>(std::ceil(x - dot.left + reach)) + 1;
    dot.height = static_cast<int>(std::ceil(y - dot.top + reach)) + 1;
    dot.pixels.assign(static_cast<std::size_t>(dot.width) * dot.height, DotPixel::None);
    const double ring = radius - 0.125 / scale;
    for (int row = 0; row < dot.height; ++row) {
        for (int column = 0; column < dot.width; ++column) {
            // Adding 0.5 measures from the pixel's centre: with centre (10, 10), radius 1, pen 1
            // and scale 1, the four pixels around the centre lie at 0.71 and become outline.
            const double d = std::hypot((dot.left + column + 0.5 - x) / scale, (dot.top + row + 0.5 - y) / scale);
            DotPixel& p = dot.pixels[static_cast<std::size_t>(row) * dot.width + column];
            // Tested before the fill, so a pixel that meets both conditions shows the outline.
            if (std::abs(d - ring) < penWidth / 2)
                p = DotPixel::Outline;
            else if (filled && d < radius)
                p = DotPixel::Fill;
        }
    }
    return dot;
}

}  // namespace toolkit
