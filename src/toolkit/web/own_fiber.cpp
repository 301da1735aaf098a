// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/web/own_fiber.h"

#include <emscripten/fiber.h>

#include <cstdlib>

namespace toolkit::web {

namespace {

// One nested call's own stacks: the C stack of its frames, and the space a
// swap away from it sets its calls aside in.
// A nested run's own frames take a few hundred bytes; what they call, a
// few kilobytes at most.
constexpr std::size_t kCStack = 16 * 1024;
constexpr std::size_t kSetAside = 4 * 1024;

struct Call {
    emscripten_fiber_t fiber;
    emscripten_fiber_t* caller;
    const std::function<void()>* body;
};

emscripten_fiber_t g_outermost;
alignas(16) char g_outermostSetAside[kSetAside];
emscripten_fiber_t* g_current = nullptr;

void Enter(void* argument)
{
    Call& call = *static_cast<Call*>(argument);
    (*call.body)();
    // A fiber's entry must not return: back to the caller, never to be resumed.
    emscripten_fiber_swap(&call.fiber, call.caller);
}

}  // namespace

bool CallOnOwnFiber(const std::function<void()>& body)
{
    if (!g_current) {
        emscripten_fiber_init_from_current_context(&g_outermost, g_outermostSetAside, sizeof g_outermostSetAside);
        g_current = &g_outermost;
    }
    void* const stacks = std::malloc(kCStack + kSetAside);
    if (!stacks)
        return false;
    char* const cStack = static_cast<char*>(stacks);
    Call call{{}, g_current, &body};
    emscripten_fiber_init(&call.fiber, Enter, &call, cStack, kCStack, cStack + kCStack, kSetAside);
    emscripten_fiber_t* const outer = g_current;
    g_current = &call.fiber;
    emscripten_fiber_swap(outer, &call.fiber);
    g_current = outer;
    std::free(stacks);
    return true;
}

bool RoomForNestedCalls()
{
    // Room for two more, and a megabyte for all else the program allocates.
    void* trial = std::malloc(2 * (kCStack + kSetAside) + (std::size_t{1} << 20));
    std::free(trial);
    return trial != nullptr;
}

}  // namespace toolkit::web
