// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Events: the user's clicks, queued until the program takes them, and the
// program's sleep, which lets the browser run until a click comes or the
// time is up.

import { facts, stats } from './shared.js';

// How much earlier than due a timer is set to fire: a millisecond, or a
// little more than the timers have lately fired late where that is more (a
// busy machine makes it so), going back down by a tenth a timer.
const EARLY_MS = { least: 1, most: 3, spare: 0.25 };
let early = EARLY_MS.least;

function timerFired(asked) {
  const late = performance.now() - asked;
  early = Math.min(EARLY_MS.most, Math.max(EARLY_MS.least, late + EARLY_MS.spare, early * 0.9));
}

const clicks = [];
let sleeper = null;  // { due, wake, timer }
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

function wakeIfDue() {
  const s = sleeper;
  if (!s || facts.closed) return;
  let now = performance.now();
  if (clicks.length > 0 || now >= s.due) {
    if (clicks.length === 0 && s.due !== Infinity) stats.lateMs += now - s.due;
    wake(s);
    return;
  }
  if (s.timer || s.due === Infinity) return;
  // A timer fires up to a millisecond or so late, and a turn of the loop
  // can take longer than what is left: the timer is set to fire a little
  // early, and the last stretch is waited out here. It is set from a turn
  // of its own (above), never from a timer, so its callback may wake the
  // program itself.
  const whole = Math.floor(s.due - now - early);
  if (whole >= 1) {
    stats.timers++;
    // Browsers take a timer's delay as a signed 32-bit count.
    const delay = Math.min(whole, 0x7FFFFFFF);
    s.timer = setTimeout(function () {
      s.timer = 0;
      timerFired(now + delay);
      wakeIfDue();
    }, delay);
    return;
  }
  while (now < s.due) now = performance.now();
  wake(s);
}

export function queueClick(id) {
  if (facts.closed) return;
  clicks.push(id);
  if (sleeper) nextTurn();
}

// limitMs < 0: until a click comes.
export function sleep(limitMs, wakeUp) {
  stats.sleeps++;
  sleeper = { due: limitMs < 0 ? Infinity : Math.floor(performance.now()) + limitMs, wake: wakeUp, timer: 0 };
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
