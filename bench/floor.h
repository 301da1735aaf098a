// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>
#include <QSize>

#include <vector>

#include "toolkit/services.h"

namespace bench {

// What a repaint costs the toolkit at the least: a bare opaque window of the
// given size repaints a square of `area` pixels, alternately in two colours,
// after each of `samples` waits of `delayMs`, on the program's own pump. Each
// cost runs from the end of the wait to the end of the event pass that
// painted and flushed the square, as a step's cost does. With no wait, the
// repaints follow one another, each with the caches the last one left.
std::vector<double> FloorCostsUs(toolkit::Services& services, QSize window, double area, int delayMs, int samples);

// The same, repainting `places` (each of its rectangles filled) in place of the square.
std::vector<double> FloorCostsUs(toolkit::Services& services, QSize window, const QRegion& places, int delayMs,
                                 int samples);

}  // namespace bench
