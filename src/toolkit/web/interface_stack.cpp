// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/interface_stack.h"

#include <emscripten/stack.h>

#include "toolkit/web/page_calls.h"

namespace toolkit {

// The page's program runs on emscripten's own stack, whose free part the
// runtime knows.
std::size_t StackRoom() { return emscripten_stack_get_free(); }

// Its calls lie on the browser's call stack as well, and each sleep sets
// all of them aside in a space of fixed size: of both, a quarter is kept
// for what a run calls on its way.
bool RoomForARun()
{
    return StackRoom() >= kRoomForARun && hirei_native_room() >= 250 && hirei_set_aside_room() >= 250;
}

}  // namespace toolkit
