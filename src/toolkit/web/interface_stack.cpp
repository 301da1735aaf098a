// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/interface_stack.h"

#include "toolkit/web/own_fiber.h"
#include "toolkit/web/page_calls.h"

namespace toolkit {

// Each click's handler runs on a stack of its own, so that only the
// innermost run lies on the browser's call stack and a sleep sets aside
// only its calls: a nested run needs memory for those stacks, and, of the
// browser's stack and of the space a sleep sets calls aside in, a quarter
// kept for what a run calls on its way.
bool RoomForARun()
{
    return web::RoomForNestedCalls() && hirei_native_room() >= 250 && hirei_set_aside_room() >= 250;
}

}  // namespace toolkit
