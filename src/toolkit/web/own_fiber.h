// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace toolkit::web {

// Calls body on a stack of its own, returning once it has returned, as a
// nested call would. Only the innermost of the calls nested this way lies
// on the browser's call stack, and a sleep sets aside only its frames: the
// others wait, set aside, until the calls inside them have returned.
// Gives false, without calling body, where no such stack can be had.
bool CallOnOwnFiber(const std::function<void()>& body);

// Whether the calls nested in the caller can still have stacks of their own.
bool RoomForNestedCalls();

}  // namespace toolkit::web
