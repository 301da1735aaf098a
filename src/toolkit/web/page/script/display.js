// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the display's frames come: whether the frame the page has asked for
// is due, so that the program's turns can let it go first. On a slow
// processor a frame takes much of a display interval, and one at every
// interval would leave a run at a short delay little time of its own: a
// frame is then due only once the program has had several times what the
// last one took.

// The program's time against a frame's, at the least.
const PROGRAM_SHARE = 3;

let asked = false;
let lastFrameAt = -Infinity;
// The display's frame interval as lately seen.
let interval = 1000 / 60;
// When the last frame's callback ran, until a turn of the program comes
// after it; how long the frame kept the program waiting.
let ranAt = -1;
let cost = 0;

export function frameAsked() {
  asked = true;
}

// Whether a frame has been asked for that has not come yet.
export function frameAwaited() {
  return asked;
}

// A frame came: `at` its time as the browser gives it, `now` when its
// callback ran.
export function frameCame(at, now) {
  asked = false;
  // Frames that follow one another closely tell the display's interval; a
  // longer gap is a time nothing changed.
  const since = at - lastFrameAt;
  if (since > interval / 2 && since < 1.5 * interval) interval = since;
  lastFrameAt = at;
  ranAt = now;
}

// A turn of the program's, posted at `postedAt`, starts `now`: where it
// waited through a frame, the frame took that long.
export function turnTaken(now, postedAt) {
  if (ranAt >= 0 && postedAt <= ranAt) cost = now - ranAt;
  ranAt = -1;
}

export function frameDue(now) {
  return asked && now - lastFrameAt >= Math.max(interval, (1 + PROGRAM_SHARE) * cost);
}
