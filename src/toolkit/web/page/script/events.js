// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Events: the user's clicks, queued until the program takes them, and the
// program's sleep, which lets the browser run until a click comes or the
// time is up.

import { Recent, timerDelay } from './aim.js';
import { facts, stats } from './shared.js';

// How late the timers lately fired, and how long the program lately ran
// from a wait's end to its next reading of the counter. A timer is set at most a few
// milliseconds early, however late they fire.
const MOST_LATE_MS = 3;
const late = new Recent(1);
const running = new Recent(0.5);
let wokeAt = -1;  // when the last wait woke at its due time; -1 when none did since
// Browsers hold a timer set from a timer's callback, nested a few deep, to
// at least this long.
const NESTED_TIMER_LEAST_MS = 4;
// A timer of a millisecond fires later than longer ones have lately fired,
// often by enough to push the step after it.
const SHORTEST_TIMER_MS = 2;

// The counter's last reading by the program, in whole milliseconds, and
// when it was taken: a wait is due its time after it.
let reading = 0, readAt = 0;

export function counter() {
  readAt = performance.now();
  reading = Math.floor(readAt);
  return readAt;
}

const clicks = [];
let sleeper = null;  // { due, wake, timer, limited }
let turnPosted = false;
// Where there is no postTask, a message to the window itself: WebKit carries
// a MessageChannel's messages through another of its processes, which makes
// each turn take milliseconds.
const TURN = 'hirei-turn';
window.addEventListener('message', function (e) {
  if (e.source === window && e.data === TURN) takeTurn();
});

function takeTurn() {
  turnPosted = false;
  wakeIfDue();
}

// A turn of the browser's loop that starts fresh: timers set from it are
// not slowed down as timers nested in timers are.
function nextTurn() {
  if (turnPosted) return;
  turnPosted = true;
  stats.turns++;
  if (window.scheduler && scheduler.postTask) scheduler.postTask(takeTurn, { priority: 'user-blocking' });
  else window.postMessage(TURN, '*');
}

function wake(s) {
  sleeper = null;
  if (s.timer) clearTimeout(s.timer);
  try {
    s.wake();
  } catch (e) {
    // Ending the program unwinds it by throwing; nothing else may pass unseen.
    if (!facts.closed) throw e;
  }
}

// Sets the sleeper's timer (aim.js), where it would wait at least `least` ms.
function setTimer(s, now, least) {
  const delay = timerDelay(now, s.due, Math.min(late.high(), MOST_LATE_MS), running.high());
  if (delay < least) return false;
  stats.timers++;
  // Browsers take a timer's delay as a signed 32-bit count.
  const whole = Math.min(delay, 0x7FFFFFFF);
  s.timer = setTimeout(function () {
    s.timer = 0;
    late.add(performance.now() - (now + whole));
    wakeIfDue();
  }, whole);
  return true;
}

function wakeDue(s, now) {
  // The passes of the wait that follow a limited sleep are part of its step.
  if (s.limited) wokeAt = now;
  wake(s);
}

function wakeIfDue() {
  const s = sleeper;
  if (!s || facts.closed) return;
  let now = performance.now();
  if (clicks.length > 0) {
    wokeAt = -1;
    wake(s);
    return;
  }
  if (now >= s.due) {
    if (s.due !== Infinity) stats.lateMs += now - s.due;
    wakeDue(s, now);
    return;
  }
  if (s.timer || s.due === Infinity) return;
  // Here in a turn of its own (above), a timer is not held longer as one
  // set from a timer's callback can be, so that callback may wake the
  // program itself. What is left once it has fired is waited out here, and
  // so is a wait of less than SHORTEST_TIMER_MS.
  if (setTimer(s, now, SHORTEST_TIMER_MS)) return;
  while (now < s.due) now = performance.now();
  wakeDue(s, now);
}

export function queueClick(id) {
  if (facts.closed) return;
  clicks.push(id);
  if (sleeper) nextTurn();
}

// Whether the browser holds input for the page that it has not handed over;
// where it cannot tell, as if it did.
function inputWaits() {
  const s = navigator.scheduling;
  return !(s && s.isInputPending) || s.isInputPending();
}

// limitMs < 0: until a click comes.
export function sleep(limitMs, wakeUp) {
  stats.sleeps++;
  // A pass that may not sleep processes what is pending: where the browser
  // tells that no input waits for the page, the clicks queued already, with
  // no turn of the browser's loop in between.
  if (limitMs === 0 && !inputWaits()) {
    wakeUp();
    return;
  }
  const now = performance.now();
  if (limitMs > 0) {
    // From the wake to the reading the wait is due from; a step that ran a
    // millisecond or more has missed its millisecond whatever the timer did.
    if (wokeAt >= 0 && readAt - wokeAt < 1) running.add(readAt - wokeAt);
    wokeAt = -1;
  }
  const s = { due: limitMs < 0 ? Infinity : reading + limitMs, wake: wakeUp, timer: 0, limited: limitMs > 0 };
  sleeper = s;
  if (clicks.length === 0 && s.due !== Infinity && setTimer(s, now, NESTED_TIMER_LEAST_MS)) return;
  nextTurn();
}

export function nextClick() { return clicks.length > 0 ? clicks.shift() : -1; }

export function setDepth(depth) {
  // When the outermost handler started and ended, for measuring how long a run takes.
  if (facts.depth === 0 && depth > 0) stats.startedMs = performance.now();
  if (depth === 0) stats.endedMs = performance.now();
  facts.depth = depth;
}

export function stopEvents() {
  sleeper = null;
  clicks.length = 0;
}
