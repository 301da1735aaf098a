// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A line's two ends, as each toolkit's line item gives and takes them.

#include "toolkit/backend.h"

namespace toolkit {

struct LinePoints {
    double x1, y1, x2, y2;
};

LinePoints PointsOf(const backend::LineItem& item);
void SetPoints(backend::LineItem& item, const LinePoints& points);

}  // namespace toolkit
