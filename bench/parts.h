// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// What each drawing part the toolkit makes by hand costs beside Qt's own
// facility for the same (hirei-bench --parts), one line each, in
// microseconds per use, on an image the size of the window:
// the copied circle of a mover and of a graph dot against drawing it and
// against QPixmapCache, the sunken border against qDrawWinPanel (and whether
// the two give the same pixels), and the picture box's replay of a run's
// drawing against recording and playing it as a QPicture.
int MeasureParts(const char* programName);

}  // namespace bench
