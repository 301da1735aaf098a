#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;

namespace toolkit::qt {

// One ring of a 3-D border, `inset` pixels inside r, drawn as one-pixel
// strips: plain fills, far cheaper than stroked lines. Where a pixel of r
// is less than a device pixel, the ring and the inset are in device pixels.
void PaintBevelRing(QPainter& p, const QRect& r, int inset, QColor topLeft, QColor bottomRight);

// The colour a palette gives the role in its current group where it is not
// the style's own (a desktop's theme, a high-contrast palette, the user's),
// or else the classic one the layout was drawn with.
QColor RoleColour(const QPalette& palette, QPalette::ColorRole role, QColor classic);

// The colours of a two-pixel sunken border: the palette's light, midlight,
// dark and shadow where it sets them.
struct SunkenColours {
    QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    bool operator==(const SunkenColours&) const = default;
};
SunkenColours SunkenBorderColours(const QPalette& palette);

// The two-pixel sunken border of text boxes and picture boxes.
void PaintSunkenBorder(QPainter& p, const QRect& r, const SunkenColours& colours);
void PaintSunkenBorder(QPainter& p, const QRect& r, const QPalette& palette);

}  // namespace toolkit::qt
