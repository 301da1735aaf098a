// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/canvas.h"

#include "toolkit/web/widgets.h"

namespace toolkit {

// Passes drawing calls on to the web widget behind w_ and keeps no state of its own: font size and
// fill are read back from that widget. UsePixels has no effect here.
void Canvas::UsePixels() {}
void Canvas::ClearCanvas() { w_->clear(); }
void Canvas::DrawLine(float x1, float y1, float x2, float y2, Rgb colour)
{
    // Only the low 24 bits go on, so 0xFF112233 arrives as 0x112233.
    w_->drawLine(x1, y1, x2, y2, static_cast<int>(colour & 0xFFFFFFu));
}
void Canvas::DrawCircle(float cx, float cy, float radius) { w_->drawCircle(cx, cy, radius); }
void Canvas::SetFillSolid() { w_->setFillSolid(); }
void Canvas::MoveTo(float x, float y) { w_->moveTo(x, y); }
void Canvas::SetFontSize(float points) { w_->setFontPoints(points); }
void Canvas::PrintText(std::string_view text) { w_->printText(text); }
float Canvas::FontSize() const { return static_cast<float>(w_->fontPoints()); }
bool Canvas::FillSolid() const { return w_->fillSolid(); }

}  // namespace toolkit
