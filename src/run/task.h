// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A piece of a run that can wait: a coroutine that an `Engine` resumes. A
// task awaited by another goes on at once in the engine's own loop, and the
// awaiting one goes on there once it has returned, so no coroutine resumes
// another from inside its own suspension and the call stack stays as deep as
// one run's pieces, however many runs are in progress.

#include <cstddef>
#include <optional>
#include <utility>

#include "run/coroutine.h"

namespace run {

namespace detail {

// Frames come from the run they belong to (see Engine); none is a failure
// that the task reports as empty rather than an exception.
void* AllocateFrame(std::size_t size) noexcept;
void FreeFrame(void* frame, std::size_t size) noexcept;

// What an awaiting task tells the engine: go on in `child` now, or in
// `parent` (none: the run has ended), or end the run for want of memory.
void Descend(coro::coroutine_handle<> child) noexcept;
void Ascend(coro::coroutine_handle<> parent) noexcept;
void Abandon() noexcept;

struct PromiseBase {
    coro::coroutine_handle<> parent;

    static void* operator new(std::size_t size) noexcept { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        void await_suspend(coro::coroutine_handle<Promise> self) noexcept
        {
            Ascend(self.promise().parent);
        }
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept;
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v)
    {
        value.emplace(std::forward<U>(v));
    }
    T take() { return std::move(*value); }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() noexcept {}
    void take() noexcept {}
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Promise<T> {
        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        static Task get_return_object_on_allocation_failure() noexcept { return Task(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task()
    {
        if (handle_)
            handle_.destroy();
    }

    // False where the task's frame could not be allocated.
    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
    coro::coroutine_handle<> handle() const noexcept { return handle_; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> awaiting) noexcept
    {
        if (handle_) {
            handle_.promise().parent = awaiting;
            detail::Descend(handle_);
        }
        else
            detail::Abandon();
    }
    T await_resume() { return handle_.promise().take(); }

private:
    explicit Task(Handle handle) noexcept : handle_(handle) {}
    Handle handle_;
};

}  // namespace run
