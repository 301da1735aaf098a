// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a wait's timer is aimed. The program reads the counter in whole
// milliseconds, so a wait has ended on time when its wake comes in the
// millisecond it is due in, early enough that the step after it reads that
// millisecond still. A timer takes whole milliseconds and fires late, by a
// fraction of one or, on a busy machine, by more: it is aimed to fire just
// after the due time where that leaves the step its time, and a millisecond
// earlier otherwise, the rest waited out by the caller.

// What a timer's lateness and a step may vary by beyond what they lately took.
const SPARE_MS = 0.1;

// The whole milliseconds to set the timer for a wait due at `due` (a whole
// millisecond), from `now`; 0 where the rest is to be waited out now.
// late: how late timers lately fired; running: how long a step lately ran
// from its wake to its next reading of the counter.
export function timerDelay(now, due, late, running) {
  let delay = Math.ceil(due - now - late);
  // Where it is expected to fire, past the start of the due millisecond.
  const past = now + delay + late - due;
  if (past + running + SPARE_MS > 1) delay -= 1;
  return delay >= 1 ? delay : 0;
}

// The last few measures of something, and a high one among them that one or
// two outliers (a display frame that fell on a wake) do not decide.
export function Recent(first) {
  this.values = new Array(16).fill(first);
  this.next = 0;
}

Recent.prototype.add = function (value) {
  this.values[this.next] = value;
  this.next = (this.next + 1) % this.values.length;
};

// The third highest.
Recent.prototype.high = function () {
  let a = -Infinity, b = -Infinity, c = -Infinity;
  for (const v of this.values) {
    if (v > a) c = b, b = a, a = v;
    else if (v > b) c = b, b = v;
    else if (v > c) c = v;
  }
  return c;
};
