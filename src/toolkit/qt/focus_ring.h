// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

namespace toolkit::qt {

// How far apart two colours stand, as WCAG 2 reckons it: the ratio of their
// relative luminances, each raised by 0.05, from 1 (the same) to 21 (black on white).
qreal ContrastRatio(QColor a, QColor b);

// Whether the widget shows that it holds the focus: it does, and the focus
// has been moved from the keyboard in its window, so a click alone marks nothing.
bool ShowsFocus(const QWidget* widget);

// A one-pixel ring along the inside of `ring`, in black or white, whichever
// stands out more from `background`: at least 3:1 on every colour.
void PaintFocusRing(QPainter& p, const QRect& ring, QColor background);

}  // namespace toolkit::qt
