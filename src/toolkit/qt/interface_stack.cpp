// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/interface_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define HIREI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HIREI_ASAN 1
#endif
#endif
#if HIREI_ASAN
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define HIREI_VALGRIND 1
#endif

namespace toolkit {

namespace {

// Address space only: the system commits a page when the stack first
// reaches it. Each nested run takes a few kilobytes, so this holds runs
// nested far deeper than a lesson of clicks can make them.
constexpr std::size_t kStackBytes = std::size_t{1} << 30;

// The interface stack's lowest usable byte while the interface runs on it.
thread_local char* g_low = nullptr;

struct Switch {
    const std::function<int()>* body = nullptr;
    int result = 0;
    std::exception_ptr thrown;
    ucontext_t caller{};
    ucontext_t interface{};
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

Switch* g_switch = nullptr;

// The switch itself. The address sanitizer's own swapcontext warns that it
// may be wrong about the stacks; the switches here tell it about them, so
// the system's is called past it.
int SwapContext(ucontext_t* from, ucontext_t* to)
{
#if HIREI_ASAN
    using Swap = int (*)(ucontext_t*, const ucontext_t*);
    static const auto system = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "swapcontext"));
    if (system)
        return system(from, to);
#endif
    return swapcontext(from, to);
}

void Enter()
{
    Switch& s = *g_switch;
#if HIREI_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &s.callerBottom, &s.callerSize);
#endif
    try {
        s.result = (*s.body)();
    } catch (...) {
        s.thrown = std::current_exception();
    }
#if HIREI_ASAN
    // This stack is done with: nothing of it is kept for a later switch back.
    __sanitizer_start_switch_fiber(nullptr, s.callerBottom, s.callerSize);
#endif
    // Returning goes on in s.caller, through uc_link.
}

// The stack of the calling thread as the system gave it, for a caller that
// is not on the interface stack.
char* SystemStackLow()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return nullptr;
    void* low = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return static_cast<char*>(low);
}

}  // namespace

int OnInterfaceStack(const std::function<int()>& body)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, kStackBytes + page, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapped == MAP_FAILED)
        return body();
    // A guard page below the stack: running off its end faults at once.
    char* const low = static_cast<char*>(mapped) + page;
    mprotect(mapped, page, PROT_NONE);

    Switch s;
    s.body = &body;
    getcontext(&s.interface);
    s.interface.uc_stack.ss_sp = low;
    s.interface.uc_stack.ss_size = kStackBytes;
    s.interface.uc_link = &s.caller;
    makecontext(&s.interface, Enter, 0);
#if HIREI_VALGRIND
    const unsigned id = VALGRIND_STACK_REGISTER(low, low + kStackBytes);
#endif
    Switch* const outer = g_switch;
    char* const outerLow = g_low;
    g_switch = &s;
    g_low = low;
#if HIREI_ASAN
    void* fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, low, kStackBytes);
#endif
    SwapContext(&s.caller, &s.interface);
#if HIREI_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
    g_switch = outer;
    g_low = outerLow;
#if HIREI_VALGRIND
    VALGRIND_STACK_DEREGISTER(id);
#endif
    munmap(mapped, kStackBytes + page);
    if (s.thrown)
        std::rethrow_exception(s.thrown);
    return s.result;
}

std::size_t StackRoom()
{
    char* const here = static_cast<char*>(__builtin_frame_address(0));
    char* low = g_low;
    if (!low || here < low)
        low = SystemStackLow();
    if (!low || here < low)
        return 0;
    return static_cast<std::size_t>(here - low);
}

bool RoomForARun() { return StackRoom() >= kRoomForARun; }

}  // namespace toolkit
