// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's wake: the browser's timers and turns call the program back
// when the counter reads what it asked for, or once the events already
// queued for the page have been handled.

import { Recent, timerDelay } from './aim.js';
import { facts, stats } from './shared.js';

// How late the timers lately fired, and how long the program lately ran
// from a wait's end to its next reading of the counter. A timer is set at most a few
// milliseconds early, however late they fire.
const MOST_LATE_MS = 3;
const late = new Recent(1);
const running = new Recent(0.5);
let wokeAt = -1;  // when the last wake came at its due time; -1 when none did since
// Browsers hold a timer set from a timer's callback, nested a few deep, to
// at least this long.
const NESTED_TIMER_LEAST_MS = 4;
// A timer of a millisecond fires later than longer ones have lately fired,
// often by enough to push the step after it.
const SHORTEST_TIMER_MS = 2;

// The counter's last reading by the program, in whole milliseconds, and
// when it was taken: a wake is due its time after it.
let reading = 0, readAt = 0;

export function counter() {
  readAt = performance.now();
  reading = Math.floor(readAt);
  return readAt;
}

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
  if (HIREI_PAGE_TEST) stats.turns++;
  if (window.scheduler && scheduler.postTask) scheduler.postTask(takeTurn, { priority: 'user-blocking' });
  else window.postMessage(TURN, '*');
}

function wake(s, now) {
  sleeper = null;
  if (s.timer) clearTimeout(s.timer);
  // The passes that follow a timed wake are part of its step.
  if (s.limited) wokeAt = now;
  s.wake();
}

// Sets the sleeper's timer (aim.js), where it would wait at least `least` ms.
function setTimer(s, now, least) {
  const delay = timerDelay(now, s.due, Math.min(late.high(), MOST_LATE_MS), running.high());
  if (delay < least) return false;
  if (HIREI_PAGE_TEST) stats.timers++;
  // Browsers take a timer's delay as a signed 32-bit count.
  const whole = Math.min(delay, 0x7FFFFFFF);
  s.timer = setTimeout(function () {
    s.timer = 0;
    late.add(performance.now() - (now + whole));
    wakeIfDue();
  }, whole);
  return true;
}

function wakeIfDue() {
  const s = sleeper;
  if (!s || facts.closed) return;
  let now = performance.now();
  if (now >= s.due) {
    if (HIREI_PAGE_TEST) stats.lateMs += now - s.due;
    wake(s, now);
    return;
  }
  if (s.timer) return;
  // Here in a turn of its own (above), a timer is not held longer as one
  // set from a timer's callback can be, so that callback may wake the
  // program itself. What is left once it has fired is waited out here, and
  // so is a wait of less than SHORTEST_TIMER_MS.
  if (setTimer(s, now, SHORTEST_TIMER_MS)) return;
  while (now < s.due) now = performance.now();
  wake(s, now);
}

// Whether the browser holds input for the page that it has not handed over;
// where it cannot tell, as if it did.
function inputWaits() {
  const s = navigator.scheduling;
  return !(s && s.isInputPending) || s.isInputPending();
}

// Calls wakeUp once the counter has gone on afterMs past the program's last
// reading of it; afterMs 0: once the events already queued for the page have
// been handled. Gives false, setting nothing, where that is so already: the
// wake is due and the browser tells that no input waits for the page. A
// later call, or stopEvents, takes the place of the wake set before.
export function wakeAfter(afterMs, wakeUp) {
  if (HIREI_PAGE_TEST) stats.sleeps++;
  cancelWake();
  if (afterMs <= 0 && !inputWaits()) return false;
  const now = performance.now();
  if (afterMs > 0) {
    // From the wake to the reading the wait is due from; a step that ran a
    // millisecond or more has missed its millisecond whatever the timer did.
    if (wokeAt >= 0 && readAt - wokeAt < 1) running.add(readAt - wokeAt);
    wokeAt = -1;
  }
  const s = { due: reading + Math.max(0, afterMs), wake: wakeUp, timer: 0, limited: afterMs > 0 };
  sleeper = s;
  if (setTimer(s, now, NESTED_TIMER_LEAST_MS)) return true;
  nextTurn();
  return true;
}

// No wake set: the program waits for the user.
export function cancelWake() {
  const s = sleeper;
  sleeper = null;
  if (s && s.timer) clearTimeout(s.timer);
}

export function waking() { return sleeper !== null; }

export function stopEvents() { cancelWake(); }
