// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's waits on a clock and loop of this test's own: the page's
// events.js, with performance.now(), timers and tasks made here, drives a
// run whose waits the program makes as run/wait.cpp does. A wait has kept
// its time when the step after it reads its due millisecond, so that the
// counter goes on by exactly the delay from one step's reading to the next:
// a wait that ends late pushes every later step. Each reading of the clock
// moves it on a microsecond, so the readings a step takes tell how long the
// page waited out in place rather than sleeping (a few of them, a hundredth
// of a millisecond, are the step's own).
//
// usage: node wait_test.mjs

const READING_MS = 0.001;
let clock = 0;
let lateness = () => 0;  // how late the next timer fires, in ms
let readings = 0;
let inputWaits = false;  // what the browser tells of input for the page
let turns = 0;
const timers = new Map();
let nextTimer = 1;
const tasks = [];

globalThis.performance = { now() { ++readings; clock += READING_MS; return clock; } };
let timersSet = 0;
globalThis.setTimeout = (fn, ms) => {
    ++timersSet;
    timers.set(nextTimer, { at: clock + ms + lateness(), fn });
    return nextTimer++;
};
globalThis.clearTimeout = id => timers.delete(id);
globalThis.scheduler = { postTask(fn) { ++turns; tasks.push(fn); } };
globalThis.navigator = { scheduling: { isInputPending: () => inputWaits } };
globalThis.window = { scheduler: globalThis.scheduler, addEventListener() {}, postMessage() {} };
// A script of no page, loaded with no version of its own.
globalThis.document = { currentScript: null };
// The test build's page, which counts its waits.
globalThis.HIREI_PAGE_TEST = true;

const events = await import('../../src/toolkit/web/page/script/events.js');

// The browser's loop: tasks in order, then the timer due first, the clock moved on to it.
function loop() {
    for (;;) {
        if (tasks.length) {
            tasks.shift()();
            continue;
        }
        if (!timers.size)
            return;
        const [id, timer] = [...timers].reduce((a, b) => (b[1].at < a[1].at ? b : a));
        timers.delete(id);
        clock = Math.max(clock, timer.at);
        timer.fn();
    }
}

// The program's wait: the counter read before each pass, and tested after it
// with that reading; each pass asks the page to wake the program once its
// time has come, and goes on at once where the page says that it has. A
// wake asked for a time to come that reads the counter short of it is early.
let earlyWakes = 0;
function wait(ms, starts, then) {
    const start = Math.floor(events.counter());
    starts.push(start);
    let now = start, asked = null;
    (function pass() {
        for (;;) {
            if (now - start >= ms)
                return then();
            now = Math.floor(events.counter());
            if (asked !== null && now < asked)
                ++earlyWakes;
            const remaining = ms - (now - start);
            asked = remaining > 0 ? now + remaining : null;
            if (events.wakeAfter(remaining > 0 ? remaining : 0, pass))
                return;
        }
    })();
}

// A run of `steps` steps, each working for `work` ms before its wait of `delay` ms.
function run(steps, delay, work) {
    const starts = [];
    let step = 0;
    (function next() {
        if (step++ === steps)
            return;
        clock += work;
        wait(delay, starts, next);
    })();
    loop();
    return starts;
}

// Timers late by lo to hi ms, the same each time (a small linear congruential sequence).
function lateBetween(lo, hi) {
    let seed = 12345;
    return () => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return lo + (hi - lo) * seed / 2147483648;
    };
}

const STEPS = 277;
// name, delay, a step's work, timers' lateness, where the clock starts, the
// steps the page first learns its timers from, the most a step may wait out
// in place on average (ms; Infinity: as long as it must).
const CASES = [
    ['"20", steps of 0.1 ms, timers 0.2 to 0.6 ms late', 20, 0.1, [0.2, 0.6], 0.3, 0, 0.15],
    ['"20", steps of 0.6 ms, timers 0.2 to 0.6 ms late', 20, 0.6, [0.2, 0.6], 0.3, 0, Infinity],
    ['"20", a busy machine: timers 1.5 to 2.5 ms late', 20, 0.1, [1.5, 2.5], 0.3, 16, Infinity],
    ['"01", timers 0.2 to 0.6 ms late', 1, 0.1, [0.2, 0.6], 0.3, 0, Infinity],
    ['"05", a reading just before its millisecond ends', 5, 0, [0.2, 0.6], 0.9975, 0, Infinity],
];

const failures = [];
for (const [name, delay, work, [lo, hi], start, learning, mostInPlace] of CASES) {
    clock = start;
    lateness = lateBetween(lo, hi);
    readings = 0;
    earlyWakes = 0;
    const starts = run(STEPS, delay, work);
    const pushed = [];
    for (let k = Math.max(1, learning); k < starts.length; ++k)
        if (starts[k] - starts[k - 1] !== delay)
            pushed.push(`step ${k} read ${starts[k] - starts[k - 1]} ms after the one before`);
    // A step reads the clock a few times for itself; the rest is waiting in place.
    const inPlace = readings / STEPS * READING_MS;
    console.log(`${name}: ${pushed.length} steps pushed, ${inPlace.toFixed(3)} ms a step of readings and waiting in place`);
    if (starts.length !== STEPS)
        failures.push(`${name}: ${starts.length} waits of ${STEPS}`);
    if (earlyWakes)
        failures.push(`${name}: ${earlyWakes} wakes came before the counter read their due time`);
    if (pushed.length)
        failures.push(`${name}: ${pushed.slice(0, 3).join('; ')}${pushed.length > 3 ? ` and ${pushed.length - 3} more` : ''}`);
    if (inPlace > mostInPlace)
        failures.push(`${name}: ${inPlace.toFixed(3)} ms a step waited out in place, more than ${mostInPlace}`);
}
// The pass after a wait's sleep gives the browser a turn of its own only
// where input may wait for the page: where it tells, and where it cannot.
for (const [what, tells, waits, turnsEach] of [
    ['no input waits', true, false, 0],
    ['input waits', true, true, 1],
    ['the browser cannot tell', false, false, 1],
]) {
    const scheduling = navigator.scheduling;
    if (!tells)
        delete navigator.scheduling;
    inputWaits = waits;
    clock = 0.3;
    lateness = lateBetween(0.2, 0.6);
    turns = 0;
    const starts = run(STEPS, 20, 0.1);
    navigator.scheduling = scheduling;
    inputWaits = false;
    const each = turns / starts.length;
    console.log(`"20", ${what}: ${each.toFixed(2)} turns a step besides its timer's`);
    if (each !== turnsEach)
        failures.push(`"20", ${what}: ${each.toFixed(2)} turns a step besides its timer's, not ${turnsEach}`);
}

// A wait of a millisecond is waited out in place: a timer that short fires too unevenly.
clock = 0.3;
lateness = lateBetween(0.2, 0.6);
timersSet = 0;
run(STEPS, 1, 0.1);
console.log(`"01": ${timersSet} timers set`);
if (timersSet)
    failures.push(`"01": ${timersSet} timers set for waits of a millisecond`);

if (failures.length) {
    console.log('FAIL:\n  ' + failures.join('\n  '));
    process.exit(1);
}
console.log('PASS');
