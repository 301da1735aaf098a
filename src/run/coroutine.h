// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The coroutine types by one name for every compiler the program is built
// with: the page's compiler knows them only in their experimental place.

#if defined(__EMSCRIPTEN__)
#include <experimental/coroutine>
namespace run::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace run::coro
#else
#include <coroutine>
namespace run::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace run::coro
#endif
