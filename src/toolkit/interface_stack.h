// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The stack the interface runs on. Every click on a run button during a run
// nests one more run in the running one's event processing, so the stack
// grows with each click for as long as a lesson goes on: the interface gets a
// stack of its own, far larger than the system's, whose memory is taken only
// as deep as the nesting reaches.

#include <cstddef>
#include <functional>

namespace toolkit {

// Runs body on the interface's own stack and gives back what it returns;
// an exception it throws comes out here. Where no such stack can be had it
// runs on the caller's, and the room below says how much that one has.
int OnInterfaceStack(const std::function<int()>& body);

// Bytes of stack left below the caller on the stack it runs on (the
// desktop's; the page asks its fibers and the browser instead).
std::size_t StackRoom();

// What a handler must find left to start one more nested run: the run's own
// frames and the deepest event processing inside them, with a wide margin.
inline constexpr std::size_t kRoomForARun = std::size_t{1} << 20;

// Whether one more nested run fits: at least kRoomForARun on the stack, and
// on the page room on the browser's own call stack too.
bool RoomForARun();

}  // namespace toolkit
