// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/focus_ring.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

#include "toolkit/qt/bevel.h"

namespace toolkit::qt {

namespace {

// Undoes the sRGB curve of a channel from 0 to 1: 0.5 comes out near 0.214.
qreal Linear(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

qreal Luminance(QColor c)
{
    // The weights sum to 1, so black gives 0 and white 1.
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

qreal ContrastRatio(QColor a, QColor b)
{
    const qreal la = Luminance(a), lb = Luminance(b);
    // The lighter goes on top, so the arguments may come in either order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ShowsFocus(const QWidget* widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void PaintFocusRing(QPainter& p, const QRect& ring, QColor background)
{
    const QColor black(Qt::black), white(Qt::white);
    // On a grey of 128, black reaches about 5.3 and white 3.9, so black is taken, as it is on a
    // tie.
    const QColor colour = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    PaintBevelRing(p, ring, 0, colour, colour);
}

}  // namespace toolkit::qt
