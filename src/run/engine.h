// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runs in progress and the one event loop they share. Each run is a
// coroutine (`Task`); a click on a run button starts one on top of those in
// progress, and only the innermost ever goes on: at its wait's due time, as
// the counter reads it, or at a checkpoint once a handler has set the flag
// it waits for. When the innermost ends, the pass of the one below has
// ended with it: that one goes on from the loop, after the events queued by
// then, and looks again at what it waits for. Nothing here knows the toolkit: the
// engine is given the counter and one way to be woken.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "format/int16.h"
#include "run/task.h"

namespace run {

class Engine {
public:
    // counter: the millisecond counter the waits are measured on, modulo
    // 2^32. wakeAt(reading): asks the event loop to call Woken() once, after
    // the events queued by then, when the counter reads `reading` or later;
    // a later request replaces an earlier one.
    Engine(std::function<std::uint32_t()> counter, std::function<void(std::uint32_t)> wakeAt);
    // Destroys every run still in progress, as EndAll does.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Starts a run on top of those in progress: the task that make() gives
    // goes on until its first wait, then the call returns. False, and
    // nothing started, where the run's frames cannot be had, or after EndAll.
    bool Start(const std::function<Task<>()>& make);

    // The loop's wake: the innermost run goes on if what it waits for has come.
    void Woken();
    // A handler has set what a checkpoint may wait for: the innermost run is
    // looked at again from the loop, once the handler has returned.
    void Notify();
    // Destroys every run in progress, innermost first: their destructors
    // run, and none goes on again; no run starts afterwards.
    void EndAll();

    // Runs in progress.
    std::size_t Depth() const { return depth_; }
    std::uint32_t Counter() const { return counter_(); }
    // The most bytes that the frames of one run have taken at once.
    std::size_t RunBytes() const { return runBytes_; }

    // One pass of the event loop for the innermost run, begun when the
    // counter read `from`, which goes on once it reads `reading`, or where it
    // does already, once the events queued by then are handled. The pass is
    // measured from `from`, as the waits measure, so that runs nested longer
    // than half the counter's range cannot make it look early.
    struct Pass;
    Pass PassUntil(std::uint32_t from, std::uint32_t reading);
    // One pass of the event loop, after which the innermost run goes on once
    // `flag` is not 0.
    Pass PassUntilSet(const format::Int16& flag);

    struct Run;

private:
    void Drive();
    void Arm(const Run& run);
    bool Ready(const Run& run) const;
    void Pop();

    std::function<std::uint32_t()> counter_;
    std::function<void(std::uint32_t)> wakeAt_;
    Run* innermost_ = nullptr;
    std::size_t depth_ = 0;
    std::size_t runBytes_ = 0;
    bool driving_ = false;
    bool ended_ = false;
};

struct Engine::Pass {
    std::uint32_t from;
    std::uint32_t reading;
    const format::Int16* flag;

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> run) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace run
