// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/engine.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>

namespace run {

// One run in progress, and the memory its frames come from: a block as large
// as the most any run has taken so far, had before the run starts, so that
// where memory is short the click is refused rather than the run cut off.
struct Engine::Run {
    enum class Next { Go, Wait, Ended, Abandoned };

    Run* below = nullptr;
    Task<> task;
    coro::coroutine_handle<> leaf;
    Next next = Next::Go;
    bool waiting = false;
    // A pass that began at the reading `from` ends at `due`.
    std::uint32_t from = 0;
    std::uint32_t due = 0;
    const format::Int16* flag = nullptr;

    std::byte* block = nullptr;
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t taken = 0;
    std::size_t peak = 0;
};

namespace {

constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t Rounded(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

// The run whose frames are being made, resumed or destroyed.
Engine::Run* running = nullptr;

// Sets `running` for as long as it lives.
class Running {
public:
    explicit Running(Engine::Run* run) : outer_(running) { running = run; }
    ~Running() { running = outer_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    Engine::Run* outer_;
};

}  // namespace

namespace detail {

void* AllocateFrame(std::size_t size) noexcept
{
    Engine::Run* const r = running;
    const std::size_t n = Rounded(size);
    if (r && r->used + n <= r->capacity) {
        void* frame = r->block + r->used;
        r->used += n;
        r->taken += n;
        r->peak = std::max(r->peak, r->taken);
        return frame;
    }
    // malloc, not the nothrow operator new: a C++ library built without
    // exceptions, as the page's is, makes that one abort where memory is short.
    void* frame = std::malloc(size);
    if (frame && r) {
        r->taken += n;
        r->peak = std::max(r->peak, r->taken);
    }
    return frame;
}

void FreeFrame(void* frame, std::size_t size) noexcept
{
    Engine::Run* const r = running;
    const std::size_t n = Rounded(size);
    if (r)
        r->taken -= n;
    // Frames end in the order opposite to their start, so the block's is its last.
    if (r && frame >= r->block && frame < r->block + r->capacity) {
        r->used -= n;
        return;
    }
    std::free(frame);
}

void Descend(coro::coroutine_handle<> child) noexcept
{
    running->leaf = child;
    running->next = Engine::Run::Next::Go;
}

void Ascend(coro::coroutine_handle<> parent) noexcept
{
    running->leaf = parent;
    running->next = parent ? Engine::Run::Next::Go : Engine::Run::Next::Ended;
}

void Abandon() noexcept { running->next = Engine::Run::Next::Abandoned; }

void PromiseBase::unhandled_exception() noexcept { std::terminate(); }

}  // namespace detail

Engine::Engine(std::function<std::uint32_t()> counter, std::function<void(std::uint32_t)> wakeAt)
    : counter_(std::move(counter)), wakeAt_(std::move(wakeAt))
{
}

Engine::~Engine() { EndAll(); }

bool Engine::Start(const std::function<Task<>()>& make)
{
    if (ended_)
        return false;
    constexpr std::size_t kHeader = Rounded(sizeof(Run));
    const std::size_t capacity = Rounded(runBytes_);
    void* memory = std::malloc(kHeader + capacity);
    if (!memory)
        return false;
    Run* r = new (memory) Run;
    r->block = static_cast<std::byte*>(memory) + kHeader;
    r->capacity = capacity;
    {
        const Running scope(r);
        r->task = make();
    }
    if (!r->task) {
        r->~Run();
        std::free(memory);
        return false;
    }
    r->leaf = r->task.handle();
    r->below = innermost_;
    innermost_ = r;
    ++depth_;
    if (driving_)
        wakeAt_(counter_());
    else
        Drive();
    return true;
}

void Engine::Woken()
{
    if (!ended_)
        Drive();
}

void Engine::Notify()
{
    // A run that sets the flag itself is looked at as it next waits.
    if (innermost_ && !ended_ && !driving_)
        wakeAt_(counter_());
}

void Engine::EndAll()
{
    ended_ = true;
    while (innermost_)
        Pop();
}

Engine::Pass Engine::PassUntil(std::uint32_t from, std::uint32_t reading) { return Pass{from, reading, nullptr}; }

Engine::Pass Engine::PassUntilSet(const format::Int16& flag) { return Pass{0, 0, &flag}; }

void Engine::Pass::await_suspend(coro::coroutine_handle<> run) noexcept
{
    running->leaf = run;
    running->next = Run::Next::Wait;
    running->waiting = true;
    running->from = from;
    running->due = reading;
    running->flag = flag;
}

bool Engine::Ready(const Run& run) const
{
    if (!run.waiting)
        return true;
    if (run.flag)
        return *run.flag != 0;
    return counter_() - run.from >= run.due - run.from;
}

void Engine::Arm(const Run& run)
{
    if (!run.flag)
        wakeAt_(run.due);
    else if (*run.flag != 0)
        wakeAt_(counter_());
}

// Resumes the innermost run, frame after frame, until it waits or ends: the
// one loop from which every coroutine goes on.
void Engine::Drive()
{
    Run* const r = innermost_;
    if (!r || driving_)
        return;
    if (!Ready(*r)) {
        Arm(*r);
        return;
    }
    driving_ = true;
    r->waiting = false;
    {
        const Running scope(r);
        do {
            r->next = Run::Next::Wait;
            r->leaf.resume();
        } while (r->next == Run::Next::Go);
    }
    driving_ = false;
    runBytes_ = std::max(runBytes_, r->peak);
    if (r->next == Run::Next::Wait) {
        Arm(*r);
        return;
    }
    Pop();
    // The pass of the run below, in which this one ran, has ended with it:
    // the run below goes on from the loop, after the events queued by now,
    // to look at what it waits for again.
    if (innermost_) {
        innermost_->waiting = false;
        wakeAt_(counter_());
    }
}

void Engine::Pop()
{
    Run* const r = innermost_;
    innermost_ = r->below;
    --depth_;
    {
        const Running scope(r);
        r->task = Task<>();
    }
    r->~Run();
    std::free(r);
}

}  // namespace run
