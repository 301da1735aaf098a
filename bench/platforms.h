// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bench {

// Every figure once headless (offscreen) and once on X, under an Xvfb of
// the benchmark's own (xvfb-run on a free display, so that no other
// program's windows share it), each platform in a process of its own
// started with --figures.
int MeasureEveryPlatform();

// The child's side: every figure on the platform this process was started on.
int MeasurePlatform(const char* programName);

}  // namespace bench
