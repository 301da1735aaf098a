// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

namespace toolkit::qt {

// Calls `gone` when another program destroys the top-level window's native
// window (on X, XDestroyWindow, as `xdotool windowclose` does): the window
// is the program, and it must not live on without one. Watches for as long
// as the widget lives.
void WatchForDestroyedWindow(QWidget* window, std::function<void()> gone);

}  // namespace toolkit::qt
