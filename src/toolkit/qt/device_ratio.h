// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;

namespace toolkit::qt {

// Qt's painter draws at its device's pixel ratio only where the ratio is 1
// or more. Below 1 (a window scaled down to fit a small screen, or
// QT_SCALE_FACTOR=0.75) it draws one device pixel per logical pixel, while
// a window's backing store, the clip Qt gives each widget there and an
// image made at the ratio hold fewer: the widgets come out too large, away
// from their places and cut off. These put the rest of the ratio in.

// Scales a painter just begun on an image or a pixmap by what Qt left out
// of the device's ratio.
void DrawAtDeviceRatio(QPainter& p);

// From now on, every top-level window whose ratio is below 1 is painted
// through a painter that scales by it, which Qt hands on to each widget's
// painter: each widget is drawn at the screen's resolution, where it takes
// its clicks.
void PaintWindowsAtDeviceRatio();

}  // namespace toolkit::qt
