// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// What the screen shows at chosen steps of the automatic runs, every box
// ticked, read back from the window's backing store as a repaint left it.
//   hirei-bench --frames DIR          writes the frames as DIR/*.png
//   hirei-bench --compare-frames DIR  says which frames differ from those
// A change to how the window paints, made to paint faster, must leave every
// frame as it was: write the frames before the change, compare after it.
int WriteFrames(const char* programName, const char* dir);
int CompareFrames(const char* programName, const char* dir);

}  // namespace bench
