// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs nested in runs on the page, as fast and as deep as a class makes
// them: a burst of clicks faster than a frame must nest one run for each,
// none lost, and 30,000 runs nested in one another must hold, and end at
// Quit. Where the page's memory is spent, a further run is refused.
//
// usage: node nesting_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   (harness.mjs tells more); HIREI_LEVELS sets how many runs nest in the
//   second scenario, 30,000 unless set.

import { expect, sleep } from './browser.mjs';
import { runScenarios } from './harness.mjs';
import { centre } from './layout.mjs';

// Watches the page from inside: how many clicks reach the button, and how
// deep the handlers nest at most, sampled at every turn the page gives.
function watch(name) {
    const w = window.hireiWatch = { clicks: 0, deepest: 0, samples: 0, refused: false };
    document.getElementById(name).addEventListener('click', () => { w.clicks++; }, true);
    const sample = () => {
        w.samples++;
        w.deepest = Math.max(w.deepest, window.hirei.state().depth);
        w.refused ||= document.getElementById(name).disabled;
        w.timer = setTimeout(sample, 1);
    };
    sample();
}

// Sends `count` clicks at a viewport point, `apartMs` apart, each sent
// without waiting until the page has handled the one before: over the
// DevTools protocol where there is one, else as one sequence of input actions.
async function burst(tab, [x, y], count, apartMs) {
    const cdp = await tab.view.cdp?.();
    const started = Date.now();
    if (!cdp) {
        expect(await tab.view.clicks(x, y, count, apartMs), `${tab.engine} sends no sequence of clicks`);
        return Date.now() - started;
    }
    const sent = [];
    for (let k = 0; k < count; k++) {
        for (const type of ['mousePressed', 'mouseReleased'])
            sent.push(cdp.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 }));
        const due = started + (k + 1) * apartMs;
        while (Date.now() < due)
            await sleep(Math.max(0, due - Date.now() - 1));
    }
    await Promise.all(sent);
    return Date.now() - started;
}

// The window's pixels, the same in two pictures or not: where they first differ.
function firstDifference(a, b) {
    if (a.width !== b.width || a.height !== b.height)
        return `sizes ${a.width} x ${a.height} and ${b.width} x ${b.height}`;
    for (let k = 0; k < a.rgb.length; k++)
        if (a.rgb[k] !== b.rgb[k]) {
            const pixel = Math.floor(k / 3);
            return `(${pixel % a.width}, ${Math.floor(pixel / a.width)})`;
        }
    return null;
}

// Once every run has ended: each of `clicks` clicks reached the button and
// nested one run, `i` is one lower for each run a nested one ended, the run
// buttons are enabled, and the window shows what one run shows alone.
// Gives what the page's watch saw.
async function expectEveryClickNested(tab, clicks, waitMs) {
    // The page may not yet have taken the first click; a page broken on the way says so first.
    await tab.waitState('the runs have begun',
        () => window.hireiWatch.deepest > 0 || window.hirei.state().depth > 0, waitMs, 5);
    await tab.waitState('every run has ended', () => window.hirei.state().depth === 0, waitMs, 50)
        .catch(async error => { await tab.checkClean(); throw error; });
    const seen = await tab.evaluate(() => ({ ...window.hireiWatch, state: window.hirei.state() }));
    await tab.evaluate(() => clearTimeout(window.hireiWatch.timer));
    await tab.checkClean();
    expect(seen.clicks === clicks, `${seen.clicks} of ${clicks} clicks reached the button`);
    expect(seen.deepest === clicks && !seen.refused, `${clicks} clicks nested ${seen.deepest} runs` +
        (seen.refused ? ', and the page refused more' : ''));
    expect(seen.state.i === 102 - clicks, `i ends at ${seen.state.i}, not ${102 - clicks}`);
    expect(!await tab.disabled('Command1') && !await tab.disabled('Command5'), 'the run buttons stay disabled');
    const afterRuns = await tab.shot();
    await tab.click('Command3');
    await tab.click('Command1');
    await tab.waitState('the run has started', () => window.hirei.state().depth === 1, 5000);
    await tab.waitState('the run alone has ended', () => window.hirei.state().depth === 0, 30000);
    const difference = firstDifference(afterRuns, await tab.shot());
    expect(!difference, `after the nested runs the window differs from one run's picture first at ${difference}`);
    return seen;
}

// 3,000 clicks 2 ms apart on a run button, faster than the page shows a
// frame: every click must reach the page, and each must nest one more run.
// A WebDriver's sequence of actions (Firefox, WebKit) dispatches each click
// once the page has taken the one before, so there they come further apart:
// the report says how far.
async function burstOfClicks(tab, run) {
    const clicks = 3000;
    await tab.evaluate(watch, 'Command1');
    const took = await burst(tab, centre('Command1'), clicks, 2);
    run.figures.burst = { took, ...await expectEveryClickNested(tab, clicks, 120000) };
}

// 30,000 runs nested in one another, ten clicks a second for fifty minutes:
// the clicks are queued on the button at once.
async function thirtyThousandNestedRuns(tab, run) {
    const levels = Number(process.env.HIREI_LEVELS ?? 30000);
    // The clicks come from the page's own script; the mouse is used first,
    // as the one run after them is started with it, so that both show the
    // focus alike.
    await tab.clickAt(5, 449);
    await tab.evaluate(watch, 'Command1');
    const started = Date.now();
    // What the runs in progress hold of the program's memory.
    const memory = await tab.evaluate(levels => {
        const before = window.hirei.heldBytes();
        const button = document.getElementById('Command1');
        for (let k = 0; k < levels; k++)
            button.click();
        return { held: window.hirei.heldBytes() - before, frames: window.hirei.runBytes() };
    }, levels);
    const seen = await expectEveryClickNested(tab, levels, 600000);
    run.figures.deep = { took: Date.now() - started, ...seen, ...memory, levels };
}

const RUN_BUTTONS = ['Command1', 'Command2', 'Command4', 'Command5'];

// Quit while `levels` runs are in progress, each in its first delay: the
// page shows the window as closed, and every run has been destroyed, none
// left in progress.
function quitWith(levels) {
    return async tab => {
        await tab.evaluate(levels => {
            const button = document.getElementById('Command1');
            for (let k = 0; k < levels; k++)
                button.click();
        }, levels);
        const before = await tab.state();
        expect(before.depth === levels, `${before.depth} runs in progress after ${levels} clicks`);
        await tab.click('end');
        await tab.waitState('the page shows the window as closed', () => window.hirei.closed === true, 10000);
        await sleep(300);
        const after = await tab.state();
        expect(after.depth === 0, `${after.depth} of ${levels} runs are still in progress after Quit`);
    };
}

// With a run in progress and the page's memory spent, a click on a run
// button is refused: the run buttons are greyed and nothing breaks. Once the
// memory is back and the run has ended, they are live again.
async function refusedWhereMemoryIsSpent(tab) {
    await tab.typeSpeed('10');
    await tab.click('Command1');
    await tab.waitState('the run is under way', () => window.hirei.state().depth === 1, 5000);
    const seen = await tab.evaluate(buttons => {
        const held = [];
        for (let size = 1 << 24; size >= 8; size >>= 1)
            for (let p = Module._malloc(size); p; p = Module._malloc(size))
                held.push(p);
        document.getElementById('Command2').click();
        const greyed = buttons.filter(id => document.getElementById(id).disabled);
        const depth = window.hirei.state().depth;
        for (const p of held)
            Module._free(p);
        return { greyed, depth, held: held.length };
    }, RUN_BUTTONS);
    expect(seen.held > 0, 'the page\'s memory could not be spent');
    expect(seen.depth === 1, `with the memory spent, a click left ${seen.depth} runs in progress, not 1`);
    expect(seen.greyed.length === RUN_BUTTONS.length,
        `with the memory spent, a refused click greyed ${JSON.stringify(seen.greyed)}, not every run button`);
    await tab.waitState('the run has ended', () => window.hirei.state().depth === 0, 10000);
    const greyed = [];
    for (const id of RUN_BUTTONS)
        if (await tab.disabled(id))
            greyed.push(id);
    expect(greyed.length === 0, `${JSON.stringify(greyed)} stay greyed after the run has ended`);
}

function report(figures) {
    const d = figures.deep;
    if (d) {
        console.log(`nested: ${d.clicks} clicks nested ${d.deepest} runs, all ended (and one run alone) within ${d.took} ms`);
        console.log(`nested: a run's coroutine frames ${d.frames} bytes at most; the ${d.levels} runs held ` +
            `${d.held} bytes of the program's memory, ${(d.held / d.levels).toFixed(0)} bytes a run`);
    }
    const b = figures.burst;
    if (b)
        console.log(`burst: ${b.clicks} clicks reached the button, sent in ${b.took} ms` +
            ` (${(b.took / b.clicks).toFixed(1)} ms apart); runs nested ${b.deepest} deep`);
}

const SCENARIOS = [
    ['a burst of 3,000 clicks 2 ms apart: every click kept', burstOfClicks],
    ['30,000 runs nested in one another', thirtyThousandNestedRuns],
    ['Quit with one run in progress', quitWith(1)],
    ['Quit with two runs in progress', quitWith(2)],
    ['Quit with 30,000 runs in progress', quitWith(30000)],
    ['a run refused where the memory is spent', refusedWhereMemoryIsSpent],
];

runScenarios(SCENARIOS, report);
