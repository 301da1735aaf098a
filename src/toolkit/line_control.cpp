// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A line control moves one coordinate of one end at a time.

#include "toolkit/controls.h"
#include "toolkit/line_points.h"

namespace toolkit {

namespace {
template <class Set>
void Change(backend::LineItem* item, Set set)
{
    LinePoints points = PointsOf(*item);
    set(points);
    SetPoints(*item, points);
}
}  // namespace

void LineControl::SetX1(float v) { Change(item_, [v](LinePoints& l) { l.x1 = v; }); }
void LineControl::SetY1(float v) { Change(item_, [v](LinePoints& l) { l.y1 = v; }); }
void LineControl::SetX2(float v) { Change(item_, [v](LinePoints& l) { l.x2 = v; }); }
void LineControl::SetY2(float v) { Change(item_, [v](LinePoints& l) { l.y2 = v; }); }
float LineControl::X1() const { return static_cast<float>(PointsOf(*item_).x1); }
float LineControl::Y1() const { return static_cast<float>(PointsOf(*item_).y1); }
float LineControl::X2() const { return static_cast<float>(PointsOf(*item_).x2); }
float LineControl::Y2() const { return static_cast<float>(PointsOf(*item_).y2); }

}  // namespace toolkit
