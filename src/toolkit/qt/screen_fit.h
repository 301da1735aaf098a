// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace toolkit::qt {

// The largest scale, not above `asked`, at which a window of `client`
// layout pixels and a frame of `frame` fits `available`, the two given in
// the pixels of the scale `asked`. Rounded down to a hundredth, so that the
// window's device pixels, rounded, cannot come out a pixel too many.
double FittingScale(double asked, QRect available, QMargins frame, QSize client);

// Where to put the client area's top left so that the window and its
// frame lie within `available`: `wanted` where they fit there, else moved
// in by as little as it takes; a window larger than the area keeps its top
// left corner in it.
QPoint PlaceWithin(QRect available, QMargins frame, QSize client, QPoint wanted);

// The scale the desktop asks the toolkit for: QT_SCALE_FACTOR, 1 unless set.
double AskedScale();

// The available area of the screen a widget at `where` would be shown on.
QRect AvailableAt(QPoint where);

// Changes the scale every window is drawn at, while they are shown: the
// toolkit draws each widget, font and cached picture anew at the device
// pixel ratio it comes to.
void SetScale(double scale);

// Once the window manager has framed the shown window: its client area is
// put at `wanted`, moved in as far as it takes for the window and its frame
// to lie within the screen's available area, and, where the program chose
// its scale itself (FitScaleToScreen), the window is drawn at the largest
// scale at which they fit there.
void KeepFrameOnScreen(QWidget* window, QPoint wanted);
void FitScaleToScreen();

}  // namespace toolkit::qt
