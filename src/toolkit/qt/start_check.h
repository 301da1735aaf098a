// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

namespace toolkit::qt {

// Makes the toolkit's application object. Where it cannot start, with no
// display to reach or no platform plugin to load, the program says so in one
// line naming what is missing and exits with status 1, in place of the
// toolkit's own messages and abort.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

}  // namespace toolkit::qt
