#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace toolkit::qt {

// One ring of a 3-D border, `inset` pixels inside r, drawn as one-pixel
// strips: plain fills, far cheaper than stroked lines.
void PaintBevelRing(QPainter& p, const QRect& r, int inset, QColor topLeft, QColor bottomRight);

// The two-pixel sunken border of text boxes and picture boxes.
void PaintSunkenBorder(QPainter& p, const QRect& r);

}  // namespace toolkit::qt
