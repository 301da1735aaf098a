// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's calls into the program (a click, a wake), and what the page
// does each time the program has returned to the browser: the boxes' new
// texts written, and what changed shown at the next frame, or at once where
// the program waits for the user.

import { cancelWake, wakeAfter as wakeAfterFor, waking } from './events.js';
import { askFrame, showPending } from './frames.js';
import { facts, stats } from './shared.js';

// A box's new text is written when the program has returned to the
// browser, the screen showing a change by then: a step reads the counter
// before that, and what the writing costs does not delay its reading. It is
// rewritten only where it changes, as a new text lays the box out again.
const unwritten = new Map();  // box, text

function writeTexts() {
  unwritten.forEach(function (text, el) {
    if (el.value !== text) el.value = text;
  });
  unwritten.clear();
}

export function textOf(el) { return unwritten.has(el) ? unwritten.get(el) : el.value; }
export function writeText(el, text) { unwritten.set(el, text); }

// The test build's count of the runs in progress as the program last
// returned: when the outermost started and ended, for timing a whole run.
let runs = 0;

function noteRuns() {
  const now = Module['_hirei_fact'](2);
  if (runs === 0 && now > 0) stats.startedMs = performance.now();
  if (runs > 0 && now === 0) stats.endedMs = performance.now();
  runs = now;
}

export function returned() {
  if (HIREI_PAGE_TEST) noteRuns();
  if (facts.closed) return;
  writeTexts();
  // Waiting for the user (idle, or at a checkpoint): show everything now.
  if (!waking() && facts.ready) showPending();
  askFrame();
}

// The click's handler starts what it starts and returns at once.
export function click(id) {
  if (facts.closed) return;
  Module['_hirei_click'](id);
  returned();
}

function wake() {
  Module['_hirei_wake']();
  returned();
}

export function wakeAfter(afterMs) { return wakeAfterFor(afterMs, wake); }
export { cancelWake };
