// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/interface_stack.h"

#include <emscripten/stack.h>

namespace toolkit {

// The page's program runs on emscripten's own stack, whose free part the
// runtime knows.
std::size_t StackRoom() { return emscripten_stack_get_free(); }

}  // namespace toolkit
