// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's own call stack, which the program's nested calls share with
// the page's script: every run nested in a run lies on it in full, and the
// browser lets no page choose its size. A probe counts how many calls of
// its own still fit below the caller, catching the browser's refusal of
// the next; the count made as the page loads, before any run, is the whole.

function callsLeft() {
  let n = 0;
  function down() {
    n++;
    down();
    n += 0;  // not a tail call, which an engine could make without a frame
  }
  try {
    down();
  } catch (e) {
    // The stack's end, as the browser reports it.
  }
  return n;
}

// The probe's calls take less room once the engine has compiled it: the
// whole is counted as the compiled probe finds it, the largest of a few.
const whole = Math.max(callsLeft(), callsLeft(), callsLeft());

// The share of the call stack still free, in thousandths.
export function nativeRoom() {
  return Math.floor(1000 * Math.min(callsLeft(), whole) / whole);
}

// The program's stack as the last sleep set it aside (Asyncify's data: the
// position it reached and its end, then the saved calls), whose end a
// deeper nesting must not pass.
let setAside = 1000;

export function noteSetAside(heap32, data) {
  if (!data) return;
  const reached = heap32[data >> 2], end = heap32[(data >> 2) + 1], start = data + 12;
  setAside = Math.floor(1000 * (end - reached) / (end - start));
}

// The share of it left free at the last sleep, in thousandths.
export function setAsideRoom() { return setAside; }
