// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testing {

// Waits for the shown window to get the keyboard focus from the window
// system; false where it never does, as under a Wayland compositor without
// a keyboard (weston's headless backend), whose windows are never active.
inline bool KeyboardFocusGiven(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 2000);
}

}  // namespace testing
