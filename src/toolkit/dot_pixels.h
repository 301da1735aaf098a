// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

// What a device pixel of a dot shows.
enum class DotPixel : std::uint8_t { None, Outline, Fill };

// A circle drawn unsmoothed, pixel by device pixel: `pixels` holds width x
// height of them row by row, the first at device pixel (left, top).
struct DotPixels {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<DotPixel> pixels;
};

// The device pixels of a circle about (cx, cy) of this radius, outlined by a
// pen this wide and filled or not, all in layout pixels, at `scale` device
// pixels a layout pixel. A pixel belongs to the outline where its centre lies
// within half the pen's width of a circle an eighth of a device pixel
// smaller, so that the small dots stay round, and to the inside where the
// circle is filled and its centre lies within the circle.
DotPixels DotPixelsOf(double cx, double cy, double radius, double penWidth, bool filled, double scale);

}  // namespace toolkit
