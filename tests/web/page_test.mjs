// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in one browser engine, judged by what a person sees: the reset
// picture at the layout's pixels, runs to their end states, a manual run's
// stops, resets and Quit, typed speed texts, Tab order and pacing.
//
// usage: node page_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   (harness.mjs tells more)

import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { expect, moverTop, sleep } from './browser.mjs';
import { runScenarios } from './harness.mjs';
import { processTreeSeconds } from './processes.mjs';
import { BICYCLE, CHECK_BOXES, COLOURS, CONTROLS, FAR_END_TOP, FIVE_MINUTES, FORM, G, GAMEN, HOME_TOP,
    IN_GAMEN, TAB_ORDER, WALKER, WALKER_FAR_TOP } from './layout.mjs';
import { RESET_PICTURE, checkGridLabels, checkPicture, checkTextPlaces, formBox, gridColours } from './pictures.mjs';
import { judgeRunMarks } from './run_marks.mjs';

const STEPS = 277;

// ---- the checks, one scenario each, every one on a freshly loaded page ----

async function resetPictureAtStartUp(tab, { out }) {
    const png = await tab.png();
    writeFileSync(join(out, 'web-reset.png'), png);
    const picture = await tab.shot();
    checkPicture(picture, RESET_PICTURE);
    checkGridLabels(picture);
    checkTextPlaces(picture);
    expect(await tab.value('Text1') === '0.0', `Text1 reads ${JSON.stringify(await tab.value('Text1'))}, not "0.0"`);
    expect(await tab.disabled('Command6'), 'Next is enabled at start-up');
    for (const name of CHECK_BOXES)
        expect(!await tab.checked(name), `${name} is ticked at start-up`);
    expect(await tab.value('Combo1') === '20', 'the speed box does not read "20"');
    const state = await tab.state();
    expect(state.i === 7 && state.nextFlag === 1 && state.depth === 0, `state at start-up ${JSON.stringify(state)}`);
    expect(await tab.bicycleTop() === HOME_TOP, 'the bicycle does not stand at the start line');
    expect(moverTop(picture, WALKER) === HOME_TOP, 'the walker does not stand at the start line');
    // A check box shows only its box: six boxes, one picture.
    const boxes = CHECK_BOXES.map(name => boxPixels(picture, name));
    expect(boxes.every(b => b === boxes[0]), 'the check boxes do not all look alike at start-up');
}

function boxPixels(picture, name) {
    const [left, top, width, height] = CONTROLS[name];
    const pixels = [];
    for (let y = top; y < top + height; ++y)
        for (let x = left; x < left + width; ++x)
            pixels.push(picture.hex(x, y));
    return pixels.join();
}

async function placesAndTabOrder(tab) {
    const rect = id => tab.evaluate(id => {
        const element = document.querySelector(id);
        if (!element)
            return null;
        const r = element.getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(v => Math.round(v * 100) / 100);
    }, id);
    const wrong = [];
    for (const [name, [left, top, width, height]] of Object.entries(CONTROLS)) {
        const seen = await rect('#' + name);
        // The speed box is its edit field and a drop button: the field lies in the box's place.
        const placed = name === 'Combo1'
            ? seen && seen[0] >= left && seen[1] >= top && seen[0] + seen[2] <= left + width &&
                seen[1] + seen[3] <= top + height
            : JSON.stringify(seen) === JSON.stringify([left, top, width, height]);
        if (!placed)
            wrong.push(`${name} at ${JSON.stringify(seen)}, not ${name === 'Combo1' ? 'in ' : ''}` +
                JSON.stringify([left, top, width, height]));
    }
    // What the eye sees of the speed box fills its place and no more.
    const picture = await tab.shot();
    const [cl, ct, cw, ch] = CONTROLS.Combo1;
    const [mx, my] = [cl + Math.floor(cw / 2), ct + Math.floor(ch / 2)];
    for (const [x, y, inside] of [[cl - 1, my, false], [cl, my, true], [cl + cw - 1, my, true], [cl + cw, my, false],
        [mx, ct - 1, false], [mx, ct, true], [mx, ct + ch - 1, true], [mx, ct + ch, false]])
        if ((picture.hex(x, y) !== COLOURS.green) !== inside)
            wrong.push(`the speed box ${inside ? 'does not reach' : 'spills over'} (${x}, ${y})`);
    const canvas = await rect('#gamen canvas');
    if (JSON.stringify(canvas) !== JSON.stringify([GAMEN.left, GAMEN.top, GAMEN.width, GAMEN.height]))
        wrong.push(`gamen's canvas at ${JSON.stringify(canvas)}, not its client area`);
    for (const [name, [left, top, width, height]] of Object.entries(IN_GAMEN)) {
        const seen = await rect('#' + name);
        const inGamen = seen && [seen[0] - GAMEN.left, seen[1] - GAMEN.top, seen[2], seen[3]];
        if (JSON.stringify(inGamen) !== JSON.stringify([left, top, width, height]))
            wrong.push(`${name} at ${JSON.stringify(inGamen)} in gamen, not ${JSON.stringify([left, top, width, height])}`);
    }
    expect(wrong.length === 0, 'controls away from their layout places: ' + wrong.join('; '));

    // gamen holds the focus when the window opens; Tab walks the enabled
    // controls in ascending tab position, passing over the labels parked
    // out of sight inside gamen.
    const focused = () => tab.evaluate(() => {
        const a = document.activeElement;
        return a.id || (a.closest('#gamen') ? 'gamen' : a.tagName);
    });
    expect(await focused() === 'gamen', `${await focused()} holds the focus at start-up, not gamen`);
    const expected = TAB_ORDER;
    const seen = [];
    for (let k = 0; k < expected.length; ++k) {
        await tab.press('Tab');
        seen.push(await focused());
    }
    expect(seen.join() === expected.join(), `Tab order ${seen.join(' ')}\n    not ${expected.join(' ')}`);
}

// The controls draw in the page's own face: every glyph a control shows comes
// from the font the page carries, none from a fallback of the browser's.
const FACE_CONTROLS = ['Command2', 'Command3', 'end', 'Command6', 'Text1'];
async function pageFace(tab, { page }) {
    // Every engine: the face has loaded and each control asks for it first.
    const asked = await tab.evaluate(names => ({
        loaded: [...document.fonts].filter(f => f.status === 'loaded').map(f => f.family.replace(/["']/g, '')),
        families: names.map(name => getComputedStyle(document.getElementById(name)).fontFamily),
    }), FACE_CONTROLS);
    expect(asked.loaded.length > 0, 'the page loaded no face of its own');
    FACE_CONTROLS.forEach((name, k) => {
        const first = asked.families[k].split(',')[0].trim().replace(/["']/g, '');
        expect(asked.loaded.includes(first), `${name} asks first for ${first}, not for the face the page loaded ` +
            `(${asked.loaded.join(', ')})`);
    });
    // Where the engine tells which fonts drew a node's glyphs (Chromium's
    // DevTools), every glyph comes from the page's face, none from a fallback.
    const client = await tab.view.cdp();
    if (client) {
        await client.send('DOM.enable');
        await client.send('CSS.enable');
        const { root } = await client.send('DOM.getDocument');
        const report = [];
        for (const name of FACE_CONTROLS) {
            const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#' + name });
            expect(nodeId, `no #${name}`);
            const { fonts } = await client.send('CSS.getPlatformFontsForNode', { nodeId });
            report.push(`${name}: ${fonts.map(f => `${f.familyName}${f.isCustomFont ? ' (web font)' : ''} ${f.glyphCount}`).join(', ')}`);
            expect(fonts.length > 0 && fonts.every(f => f.isCustomFont && /ume/i.test(f.familyName + f.postScriptName)),
                `${name} is not drawn all in the page's Ume P Gothic: ${report[report.length - 1]}`);
        }
        console.log('    faces: ' + report.join('; '));
        await client.detach();
    }

    // The face travels with its licence, in a note beside it.
    const fonts = readdirSync(page).filter(f => /\.(woff2|woff|ttf)$/.test(f));
    expect(fonts.length > 0, 'the page folder holds no font');
    for (const font of fonts) {
        const note = join(page, font.replace(/\.[^.]+$/, '-license.txt'));
        let text = '';
        try {
            text = readFileSync(note, 'utf8');
        } catch { /* checked below */ }
        expect(text.includes('Ume P Gothic') && text.includes('License: UmeFont'),
            `${font} has no licence note beside it naming Ume P Gothic and its licence`);
    }
}

async function automaticTwoMoverRun(tab, { out }) {
    await tab.tick(CHECK_BOXES);
    await tab.click('Command2');
    await tab.waitState('the run has ended', () => {
        const s = window.hirei.state();
        return s.depth === 0 && s.i === 101;
    });
    const png = await tab.png();
    writeFileSync(join(out, 'web-two-movers.png'), png);
    const picture = await tab.shot();
    judgeRunMarks(picture, 'Command2');
    checkGridLabels(picture);
    for (const [id, text] of [['Text1', ' 60.0'], ['Text2', ' 60.0'], ['Text3', '8']]) {
        const seen = await tab.value(id);
        expect(seen === text, `${id} reads ${JSON.stringify(seen)}, not ${JSON.stringify(text)}`);
    }
    expect(moverTop(picture, WALKER) === WALKER_FAR_TOP, `the walker's top is ${moverTop(picture, WALKER)}, not 286`);
    const state = await tab.state();
    expect(state.nextFlag === 1, `nextFlag is ${state.nextFlag} after an automatic run`);
    expect(await tab.disabled('Command6'), 'Next is enabled after an automatic run');
    // Text2 and Text3 stand where the last step put them.
    const places = await tab.evaluate(g => ['Text2', 'Text3'].map(id => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left - g.left, r.top - g.top];
    }), GAMEN);
    expect(JSON.stringify(places) === JSON.stringify([[296, 350], [327, 118]]),
        `Text2 and Text3 at ${JSON.stringify(places)} in gamen, not (296, 350) and (327, 118)`);
}

async function manualRunStopsNextAndQuit(tab, { figures }) {
    await tab.click('Command4');
    const firstStop = HOME_TOP - FIVE_MINUTES;
    await tab.bicycleReaches(firstStop);
    await tab.bicycleStays(firstStop, 'at 5 minutes without Next');
    const state = await tab.state();
    expect(state.i === firstStop && state.nextFlag === 0 && state.depth === 1,
        `waiting at 5 minutes with state ${JSON.stringify(state)}`);
    expect(await tab.value('Text1') === ' 5.0', `Text1 reads ${JSON.stringify(await tab.value('Text1'))} at the stop`);
    expect(!await tab.disabled('Command6'), 'Next is not enabled at the stop');

    await tab.click('Command6');
    const secondStop = firstStop - FIVE_MINUTES;
    await tab.bicycleReaches(secondStop);
    await tab.bicycleStays(secondStop, 'at 10 minutes without Next');
    expect(await tab.value('Text1') === ' 10.0', 'Text1 does not read " 10.0" at the second stop');
    figures.cpuCheckpoint = await busyShare(tab, 2000);

    await tab.click('end');
    await tab.waitState('the page shows the window as closed', () => window.hirei.closed === true, 10000);
    const shown = await tab.evaluate(() => {
        const form = document.getElementById('Form1');
        return !!form && form.isConnected && form.checkVisibility();
    });
    expect(!shown, '#Form1 is still shown after Quit');
    await sleep(500);
    const picture = await tab.shot();
    expect(moverTop(picture, BICYCLE) === null, 'the bicycle is still on the screen after Quit');
    expect(picture.hex(...G(200, 200)) !== COLOURS.paper, 'gamen is still on the screen after Quit');
}

async function resetDuringRuns(tab) {
    // In an automatic run's delay: the run ends after it, and the window stays reset.
    await tab.click('Command1');
    await tab.waitState('the run is under way', () => {
        const s = window.hirei.state();
        return s.depth === 1 && s.i <= 340;
    });
    await tab.click('Command3');
    await tab.waitState('the run has ended', () => window.hirei.state().depth === 0, 5000);
    let state = await tab.state();
    expect(state.i === 6 && state.nextFlag === 1, `after a reset in a delay the state is ${JSON.stringify(state)}`);
    await sleep(500);
    checkPicture(await tab.shot(), RESET_PICTURE);
    expect(await tab.value('Text1') === '0.0', 'Text1 does not read "0.0" after the reset');

    // At a manual run's checkpoint: the run ends at once, Next disabled, nextFlag 0.
    await tab.click('Command4');
    await tab.bicycleReaches(HOME_TOP - FIVE_MINUTES);
    await tab.click('Command3');
    await tab.waitState('the run has ended', () => window.hirei.state().depth === 0, 5000);
    state = await tab.state();
    expect(state.i === 6 && state.nextFlag === 0, `after a reset at a checkpoint the state is ${JSON.stringify(state)}`);
    expect(await tab.disabled('Command6'), 'Next is enabled after the reset');
    await sleep(300);
    checkPicture(await tab.shot(), RESET_PICTURE);
}

// A run clicked during another run's delay runs inside it, as on the desktop:
// it runs to its end, the outer run then ends too, and the window shows what
// the inner run alone leaves, pixel for pixel.
async function runDuringARun(tab, { out, open }) {
    await tab.tick(CHECK_BOXES);
    await tab.click('Command1');
    await tab.waitState('the bicycle run is under way', () => {
        const s = window.hirei.state();
        return s.depth === 1 && s.i <= 340;
    });
    await tab.click('Command2');
    await tab.waitState('the two-mover run runs inside the bicycle run', () => window.hirei.state().depth === 2, 5000);
    await tab.waitState('both runs have ended', () => window.hirei.state().depth === 0);
    const state = await tab.state();
    expect(state.i === 100 && state.nextFlag === 1, `after a run inside a run the state is ${JSON.stringify(state)}`);
    expect(await tab.disabled('Command6'), 'Next is enabled after a run inside an automatic run');
    await sleep(300);
    const nested = await tab.shot();
    judgeRunMarks(nested, 'Command2');

    const alone = await open();
    try {
        await alone.tick(CHECK_BOXES);
        await alone.click('Command2');
        await alone.waitState('the two-mover run alone has ended', () => {
            const s = window.hirei.state();
            return s.depth === 0 && s.i === 101;
        });
        await sleep(300);
        const picture = await alone.shot();
        // The browser may smooth a check box's rounded corner a level apart from one paint to the next.
        const differ = [];
        for (let y = 0; y < picture.height; ++y)
            for (let x = 0; x < picture.width; ++x)
                if (picture.at(x, y).some((v, c) => Math.abs(v - nested.at(x, y)[c]) > 2))
                    differ.push(`(${x}, ${y}) ${nested.hex(x, y)} not ${picture.hex(x, y)}`);
        if (differ.length)
            writeFileSync(join(out, 'failure-run-alone.png'), await alone.png());
        expect(differ.length === 0, `${differ.length} pixels differ from the window the two-mover run leaves alone: ` +
            differ.slice(0, 6).join(', '));
        await alone.checkClean();
    } finally {
        await alone.close();
    }
}

// A manual run clicked during an automatic run's delay stops at its own
// checkpoints, the automatic run waiting meanwhile; Next goes on from each.
async function manualRunDuringARun(tab) {
    await tab.click('Command2');
    await tab.waitState('the two-mover run is under way', () => {
        const s = window.hirei.state();
        return s.depth === 1 && s.i <= 340;
    });
    await tab.click('Command4');
    const firstStop = HOME_TOP - FIVE_MINUTES;
    await tab.bicycleReaches(firstStop);
    await tab.bicycleStays(firstStop, 'at the inner run\'s 5 minutes without Next', 1000);
    let state = await tab.state();
    expect(state.i === firstStop && state.nextFlag === 0 && state.depth === 2,
        `waiting at the inner run's stop with state ${JSON.stringify(state)}`);
    expect(!await tab.disabled('Command6'), 'Next is not enabled at the inner run\'s stop');
    await tab.click('Command6');
    await tab.bicycleReaches(firstStop - FIVE_MINUTES);
    await tab.bicycleStays(firstStop - FIVE_MINUTES, 'at the inner run\'s 10 minutes without Next', 1000);
    state = await tab.state();
    expect(state.i === firstStop - FIVE_MINUTES && state.depth === 2, `at the inner run's second stop the state is ${JSON.stringify(state)}`);

    // A reset at the inner run's stop: the inner run ends at once (i 7, then 6), the outer one
    // after its delay (5), and nothing more is drawn.
    await tab.click('Command3');
    await tab.waitState('both runs have ended', () => window.hirei.state().depth === 0, 5000);
    state = await tab.state();
    expect(state.i === 5 && state.nextFlag === 0, `after a reset at the inner run's stop the state is ${JSON.stringify(state)}`);
    expect(await tab.disabled('Command6'), 'Next is enabled after the reset');
    await sleep(300);
    checkPicture(await tab.shot(), RESET_PICTURE);
}

// Quit in the middle of a run's delay ends the program there: the window is
// shown as closed and nothing of the run goes on.
async function quitInADelay(tab) {
    await tab.typeSpeed('40');
    await tab.click('Command2');
    await tab.waitState('the run is under way', () => {
        const s = window.hirei.state();
        return s.depth === 1 && s.i <= 360;
    });
    await tab.click('end');
    await tab.waitState('the page shows the window as closed', () => window.hirei.closed === true, 5000);
    const shown = await tab.evaluate(() => {
        const form = document.getElementById('Form1');
        return !!form && form.isConnected && form.checkVisibility();
    });
    expect(!shown, '#Form1 is still shown after Quit in a delay');
    const note = await tab.evaluate(() => document.querySelector('.closed p')?.textContent);
    expect(note === 'プログラムを終了しました。', `the page reads ${JSON.stringify(note)} after Quit`);
    // The run's steps would write the time readout; none comes after Quit.
    const writes = await tab.evaluate(() => new Promise(resolve => {
        let count = 0;
        const own = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
        Object.defineProperty(HTMLInputElement.prototype, 'value', {
            configurable: true,
            get() { return own.get.call(this); },
            set(text) { ++count; own.set.call(this, text); },
        });
        setTimeout(() => resolve(count), 500);
    }));
    expect(writes === 0, `${writes} texts were written in the 0.5 s after Quit`);
}

// After Quit the page offers to start again, and that gives the window as
// it first opened: the reset picture, nothing ticked, the speed box's own
// text, the program's state at start-up, gamen focused. Quit comes at a
// manual run's stop with every box ticked and another speed typed, so that
// nothing of that run may show afterwards.
async function startAgainAfterQuit(tab) {
    await tab.tick(CHECK_BOXES);
    await tab.typeSpeed('05');
    await tab.click('Command5');
    await tab.bicycleReaches(HOME_TOP - FIVE_MINUTES);
    await tab.click('end');
    await tab.waitState('the page shows the window as closed', () => window.hirei.closed === true, 5000);
    const offer = await tab.evaluate(() => {
        const b = document.getElementById('start-again');
        return b && { text: b.textContent, shown: b.checkVisibility(), focused: document.activeElement === b };
    });
    expect(offer && offer.text === 'もう一度はじめる' && offer.shown,
        `after Quit the page offers ${JSON.stringify(offer)}, not a button "もう一度はじめる"`);
    expect(offer.focused, 'the button to start again does not hold the focus after Quit');
    await tab.clickElement('#start-again');
    await tab.waitState('the page has started again', () =>
        performance.getEntriesByType('navigation')[0]?.type === 'reload' && window.hirei?.ready === true, 30000, 50);
    const picture = await tab.shot();
    checkPicture(picture, RESET_PICTURE);
    checkGridLabels(picture);
    checkTextPlaces(picture);
    expect(await tab.value('Text1') === '0.0', `Text1 reads ${JSON.stringify(await tab.value('Text1'))}, not "0.0"`);
    expect(await tab.value('Combo1') === '20', `the speed box reads ${JSON.stringify(await tab.value('Combo1'))}`);
    expect(await tab.disabled('Command6'), 'Next is enabled after starting again');
    for (const name of CHECK_BOXES)
        expect(!await tab.checked(name), `${name} is ticked after starting again`);
    const state = await tab.state();
    expect(state.i === 7 && state.nextFlag === 1 && state.depth === 0, `state after starting again ${JSON.stringify(state)}`);
    const focused = await tab.evaluate(() => document.activeElement?.id);
    expect(focused === 'gamen', `${focused} holds the focus after starting again, not gamen`);
}

// A speed of "0" waits not at all: the run processes no events from its first
// step to its end, so nothing else in the page runs meanwhile.
async function speedZero(tab) {
    await tab.typeSpeed('0');
    await tab.tick(['Check5']);
    await startSampler(tab, 'Command2');
    await tab.click('Command2');
    await tab.waitState('the run has ended', () => {
        const s = window.hirei.state();
        return s.depth === 0 && s.i === 101;
    });
    const sampler = await stopSampler(tab);
    // The sampler ran before the run and after it, so it was there to see.
    expect(sampler.before && sampler.after, `the sampler did not see the state before and after the run (${sampler.total} samples, ` +
        `before ${sampler.before}, after ${sampler.after}, ${sampler.during} during at i = ${sampler.seen.join(", ")})`);
    expect(sampler.during === 0, `the page gave the browser ${sampler.during} turns during a run at speed "0" ` +
        `(seen at i = ${sampler.seen.join(', ')})`);
    const picture = await tab.shot();
    expect(moverTop(picture, BICYCLE) === FAR_END_TOP && moverTop(picture, WALKER) === WALKER_FAR_TOP,
        'the movers are not at their end places after the run at speed "0"');
    expect(picture.hex(...G(128, 242)) === COLOURS.black, 'no dot at 20 minutes after the run at speed "0"');
    expect(await tab.value('Text1') === ' 60.0', 'Text1 does not read " 60.0" after the run at speed "0"');
}

// Samples the program's state in the click on `button` and then in tasks of
// its own until the run has ended: one task always waiting, at the highest
// priority the browser gives a page's tasks, so that any turn the page gives
// the browser during the run lets one run.
async function startSampler(tab, button) {
    await tab.evaluate(id => {
        const sampler = { total: 0, during: 0, seen: [], before: false, after: false, running: true };
        window.hireiTestSampler = sampler;
        const channel = new MessageChannel();
        const next = window.scheduler?.postTask
            ? () => window.scheduler.postTask(sample, { priority: 'user-blocking' })
            : () => channel.port2.postMessage(0);
        function sample() {
            const s = window.hirei.state();
            ++sampler.total;
            sampler.before ||= s.depth === 0 && s.i !== 101;
            sampler.after ||= sampler.before && s.depth === 0 && s.i === 101;
            if (s.depth > 0) {
                ++sampler.during;
                if (sampler.seen.length < 8 && !sampler.seen.includes(s.i))
                    sampler.seen.push(s.i);
            }
            // Ends with the run, or after a bound if the run never starts.
            if (sampler.running && !sampler.after && sampler.total < 1e6)
                next();
        }
        channel.port1.onmessage = sample;
        // The first sample is taken in the click itself, before the page sees
        // it: which of two channels' messages comes first is the engine's choice.
        document.getElementById(id).addEventListener('click', sample, { once: true, capture: true });
    }, button);
}

async function stopSampler(tab) {
    return tab.evaluate(() => {
        window.hireiTestSampler.running = false;
        return window.hireiTestSampler;
    });
}

// "abc" has no leading number: no delay, but a manual run still stops at its checkpoints.
async function speedAbc(tab) {
    await tab.typeSpeed('abc');
    await tab.click('Command4');
    const firstStop = HOME_TOP - FIVE_MINUTES;
    await tab.bicycleReaches(firstStop, 5000);
    await tab.bicycleStays(firstStop, 'at 5 minutes at speed "abc"', 1000);
    await tab.click('Command6');
    await tab.bicycleReaches(firstStop - FIVE_MINUTES, 5000);
    const state = await tab.state();
    expect(state.i === firstStop - FIVE_MINUTES && state.depth === 1, `at the second stop the state is ${JSON.stringify(state)}`);
}

// "3000000000" lies past 32 bits: the delay is the longest there is, and the
// window stays live through it.
async function speedPast32Bits(tab, { figures }) {
    await tab.typeSpeed('3000000000');
    await tab.click('Command1');
    await tab.waitState('the first step is waiting', () => {
        const s = window.hirei.state();
        return s.i === 378 && s.depth === 1;
    }, 5000);
    await sleep(1500);
    let state = await tab.state();
    expect(state.i === 378 && state.depth === 1, `the first step did not hold its delay: ${JSON.stringify(state)}`);
    expect(await tab.value('Text1') === ' 0.0', `Text1 reads ${JSON.stringify(await tab.value('Text1'))} in the first step`);

    [figures.cpuWaiting, figures.cpuWaitingAll] = await busyShare(tab, 3000);

    const before = await tab.shot();
    await tab.click('Check5');
    await sleep(200);
    expect(await tab.checked('Check5'), 'a check box cannot be ticked during the long delay');
    const after = await tab.shot();
    expect(boxPixels(after, 'Check5') !== boxPixels(before, 'Check5'), 'ticking Check5 did not change how it looks');
    await tab.click('Command3');
    await tab.waitState('the nested reset has run', () => window.hirei.state().i === 7, 5000);
    state = await tab.state();
    expect(state.depth === 1, `the outer run no longer waits after the nested reset: ${JSON.stringify(state)}`);
    expect(await tab.value('Text1') === '0.0', 'the nested reset did not write "0.0"');
}

// The share of wall time the page's main thread was busy, from Chromium's own
// count, and the processor time of all of the browser's processes over the same span.
async function busyShare(tab, ms) {
    const meter = await cpuMeter(tab);
    await sleep(ms);
    return meter.stop();
}

// The main thread's share is Chromium's own count (NaN in the other engines,
// which give none); the processor time is of the browser's whole process tree.
async function cpuMeter(tab) {
    const client = await tab.view.cdp();
    const busy = async () => {
        if (!client)
            return { TaskDuration: NaN, Timestamp: 1 };
        const { metrics } = await client.send('Performance.getMetrics');
        return Object.fromEntries(metrics.map(m => [m.name, m.value]));
    };
    await client?.send('Performance.enable');
    const browserPid = tab.view.processId;
    const start = await busy(), startCpu = processTreeSeconds(browserPid), startWall = Date.now();
    return {
        async stop() {
            const end = await busy(), endCpu = processTreeSeconds(browserPid), wall = (Date.now() - startWall) / 1000;
            await client?.detach();
            return [(end.TaskDuration - start.TaskDuration) / (end.Timestamp - start.Timestamp), (endCpu - startCpu) / wall];
        },
    };
}

// The pace a person sees: the time readout's writes, from the first step's to
// the last's, 276 steps apart, watched through the readout's value setter so
// that nothing polls while the run waits. Beside it, the whole run from the
// click's handler starting to its end, against its 277 delays.
async function pacing(tab, { figures }) {
    const spans = STEPS - 1;
    const outside = [];
    // How close a run keeps to its delays is a figure (printed here, and by
    // the page's benchmark), since a busy machine makes any run later. What
    // is judged is what no load explains: a step shorter than its delay, or
    // one that takes half as long again, as a clamped or doubled timer would.
    // The short runs at "01" are timed three times and judged by the middle
    // one, so that one burst of the machine's other work does not decide.
    const [early, late] = [0.99, 1.5];
    for (const [speed, runs] of [['20', 1], ['05', 1], ['01', 3]]) {
        const ratios = [], wholeRatios = [];
        for (let run = 0; run < runs; ++run) {
            const statsBefore = await tab.evaluate(() => window.hirei.waitStats?.() ?? null);
            const writes = await watchedRun(tab, speed);
            const statsAfter = await tab.evaluate(() => window.hirei.waitStats?.() ?? null);
            if (statsBefore && statsAfter) {  // the page's own account of its sleeping, where it gives one
                console.log(`    "${speed}", the page's wait counts over the run: ` + ['sleeps', 'timers', 'turns', 'lateMs']
                    .map(k => `${k} ${Number((statsAfter[k] - (statsBefore[k] ?? 0)).toFixed(1))}`).join(', '));
                // A wait woken when the counter reads its due time takes two passes: the sleep, and
                // the pass after the reading that finds its time come; the reset at the start asks
                // for one more. A wake before the due time would take further passes, however
                // late the machine runs.
                const sleeps = statsAfter.sleeps - statsBefore.sleeps;
                if (sleeps > 2 * STEPS + 1)
                    outside.push(`at "${speed}" the run slept ${sleeps} times, more than ${2 * STEPS + 1}: a wake came early`);
            }
            const first = writes.find(([, text]) => text === ' 0.0'), last = writes.find(([, text]) => text === ' 60.0');
            const ideal = spans * Number(speed);
            ratios.push((last[0] - first[0]) / ideal);
            const whole = statsAfter ? statsAfter.endedMs - statsAfter.startedMs : NaN;
            wholeRatios.push(whole / (STEPS * Number(speed)));
            console.log(`    pacing "${speed}": ${(last[0] - first[0]).toFixed(1)} ms from " 0.0" to " 60.0", ` +
                `${ratios[run].toFixed(4)} x ${spans} x ${Number(speed)} ms` +
                `; the whole run ${whole.toFixed(1)} ms, ${wholeRatios[run].toFixed(4)} x ${STEPS} x ${Number(speed)} ms`);
        }
        const middle = list => [...list].sort((a, b) => a - b)[(runs - 1) / 2];
        const ratio = middle(ratios);
        figures[`pacing ${speed}`] = ratio;
        figures[`pacing ${speed} whole`] = middle(wholeRatios);
        if (ratio < early || ratio > late)
            outside.push(`pacing at "${speed}" is ${ratio.toFixed(4)} x the delay a step` +
                (runs > 1 ? ` (the middle of ${runs} runs)` : '') + `, outside ${early}..${late}`);
    }
    // Processor use over one more run at each speed, apart from the timed ones
    // so that the counting cannot slow them.
    for (const speed of ['20', '01']) {
        const meter = await cpuMeter(tab);
        await watchedRun(tab, speed);
        figures[`cpu run ${speed}`] = await meter.stop();
    }
    expect(outside.length === 0, outside.join('; '));
}

// An automatic bicycle run at the speed typed, to its end; gives the time
// readout's writes as [time, text].
async function watchedRun(tab, speed) {
    await tab.typeSpeed(speed);
    await tab.evaluate(() => {
        const input = document.getElementById('Text1');
        const own = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
        const writes = [];
        window.hireiTestPacing = writes;
        Object.defineProperty(input, 'value', {
            configurable: true,
            get() { return own.get.call(this); },
            set(text) {
                writes.push([performance.now(), text]);
                own.set.call(this, text);
            },
        });
    });
    await tab.click('Command1');
    await tab.waitState('the run has ended', () => window.hirei.state().depth === 0 &&
        window.hireiTestPacing.some(([, text]) => text === ' 60.0'), 30000, 100);
    const writes = await tab.evaluate(() => {
        delete document.getElementById('Text1').value;  // back to the element's own
        return window.hireiTestPacing;
    });
    expect(writes.some(([, text]) => text === ' 0.0'), `the time readout was not seen to read " 0.0" (${writes.length} writes)`);
    return writes;
}

// The speed box's list: its drop button at the right of the box opens the five
// items, and a choice replaces the text.
async function speedList(tab) {
    const options = () => tab.evaluate(() => [...document.querySelectorAll('[role=option]')]
        .filter(o => o.checkVisibility()).map(o => {
            const r = o.getBoundingClientRect();
            return { text: o.textContent, x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }));
    expect((await options()).length === 0, 'the list is open before the drop button is pressed');
    const [left, top, width, height] = CONTROLS.Combo1;
    await tab.clickAt(left + width - 8, top + Math.floor(height / 2));
    const items = await options();
    expect(items.map(o => o.text).join() === '01,05,10,20,40', `the list shows ${JSON.stringify(items.map(o => o.text))}`);
    const five = items.find(o => o.text === '05');
    await tab.clickAt(five.x, five.y);
    expect(await tab.value('Combo1') === '05', `the speed box reads ${JSON.stringify(await tab.value('Combo1'))} after choosing "05"`);
    expect((await options()).length === 0, 'the list stays open after a choice');
}

// The window scaled to twice its size, by a browser window twice as large and
// by a screen of twice the pixel density: each layout pixel a crisp 2 x 2 block.
async function scaledTwice(tab, { out, open }) {
    const cases = [
        ['browser window of 1554 x 1000', { width: 1554, height: 1000, deviceScaleFactor: 1 }],
        ['device-pixel ratio 2', { width: 777, height: 452, deviceScaleFactor: 2 }],
    ];
    for (const [what, viewport] of cases) {
        const scaled = await open(viewport);
        try {
            // Measured on the screen: engines tell an element's box under CSS zoom in their own ways.
            const picture = await scaled.shot();
            const box = formBox(picture);
            expect(box[2] === 2 * FORM.width && box[3] === 2 * FORM.height,
                `the form shows ${box[2]} x ${box[3]} device pixels, not ${2 * FORM.width} x ${2 * FORM.height}`);
            const origin2 = [box[0], box[1]];
            checkPicture(picture, RESET_PICTURE, (x, y) => [origin2[0] + 2 * x, origin2[1] + 2 * y]);
            checkPicture(picture, RESET_PICTURE, (x, y) => [origin2[0] + 2 * x + 1, origin2[1] + 2 * y + 1]);
            checkGridLabels(picture, 2, origin2);
            await scaled.checkClean();
        } catch (error) {
            writeFileSync(join(out, 'failure-scaled.png'), await scaled.png());
            throw new Error(`${what}: ${error.message}`);
        } finally {
            await scaled.close();
        }
    }
}

// The window on a projector's 1280 x 720: scaled by 720 / 452, a scale that
// is no whole number, keeping the layout's proportions, centred, and as crisp
// as at one device pixel a pixel: every layout pixel shows its own colour, and
// gamen's grid holds no colour but the paper's and the rules'.
async function scaledToAProjector(tab, { out, open }) {
    const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
    const scaled = await open(viewport);
    try {
        const scale = viewport.height / FORM.height;
        const picture = await scaled.shot();
        // The form's edges fall on whole device pixels; its right edge takes
        // in the pixel that its fractional width reaches into.
        const [left, top, width, height] = formBox(picture);
        expect(height === viewport.height && Math.abs(width - FORM.width * scale) <= 1,
            `the form shows ${width} x ${height} device pixels, not ${(FORM.width * scale).toFixed(2)} x ${viewport.height}`);
        expect(Math.abs(left - (viewport.width - FORM.width * scale) / 2) <= 1 && top === 0,
            `the form stands at (${left}, ${top}), not centred`);
        // The device pixel at the middle of a layout pixel.
        const at = (x, y) => [Math.floor(left + (x + 0.5) * scale), Math.floor(top + (y + 0.5) * scale)];
        // A check box's edge and shaded row are drawn by the browser a device
        // pixel thick at any scale, not a layout pixel: judged here as crisp,
        // in none but their own colours, rather than by place.
        checkPicture(picture, RESET_PICTURE.filter(([what]) => !/^Check\d: /.test(what)), at);
        for (const name of CHECK_BOXES) {
            const [l, t, w, h] = CONTROLS[name], [bx0, by0] = at(l, t), [bx1, by1] = at(l + w - 1, t + h - 1);
            const box = [];
            for (let y = by0; y <= by1; ++y)
                for (let x = bx0; x <= bx1; ++x)
                    if (picture.hex(x, y) !== COLOURS.green)
                        box.push([x, y, picture.hex(x, y)]);
            // Its rounded corners, a layout pixel round, are smoothed at every scale.
            const xs = box.map(([x]) => x), ys = box.map(([, y]) => y);
            const [x0, x1, y0, y1] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
            const near = (v, a, b) => v - a <= scale || b - v <= scale;
            const blended = new Set(box.filter(([x, y, c]) => !(near(x, x0, x1) && near(y, y0, y1)) &&
                !['#BCBCBC', '#F2F2F2', COLOURS.white].includes(c)).map(([, , c]) => c));
            expect(blended.size === 0, `${name} is smoothed at a scale of ${scale.toFixed(4)}: ${[...blended].slice(0, 5).join(' ')}`);
        }
        const { others } = gridColours(picture, at);
        expect(others.length === 0, `gamen's grid is smoothed at a scale of ${scale.toFixed(4)}: ` +
            others.slice(0, 5).map(([c, n]) => `${c} ${n} px`).join(', '));
        // Each rule of the grid as wide as the others across the screen: no layout pixel lost or doubled.
        const row = at(...G(0, 200))[1], widths = [];
        for (let x = at(...G(60, 200))[0], run = 0; x <= at(...G(345, 200))[0]; ++x) {
            if (picture.hex(x, row) === COLOURS.green) ++run;
            else if (run) {
                widths.push(run);
                run = 0;
            }
        }
        expect(widths.length >= 5 && widths.every(w => Math.abs(w - widths[0]) <= 1),
            `the grid's upright rules are ${widths.join(', ')} device pixels wide`);
        await scaled.checkClean();
    } catch (error) {
        writeFileSync(join(out, 'failure-projector.png'), await scaled.png());
        throw error;
    } finally {
        await scaled.close();
    }
}

// Opened from its folder: the same picture in the page's own face, and a run.
async function fromFileUrl(tab) {
    const picture = await tab.shot();
    checkPicture(picture, RESET_PICTURE);
    checkGridLabels(picture);
    checkTextPlaces(picture);
    await tab.typeSpeed('05');
    await tab.click('Command2');
    await tab.waitState('the run has ended', () => {
        const s = window.hirei.state();
        return s.depth === 0 && s.i === 101;
    });
    expect(await tab.value('Text1') === ' 60.0', 'Text1 does not read " 60.0" after a run from file://');
    expect(await tab.bicycleTop() === FAR_END_TOP, 'the bicycle is not at the far end after a run from file://');
}

// ---- the harness ----

const SCENARIOS = [
    ['the reset picture at start-up', resetPictureAtStartUp],
    ['controls at their layout places, Tab order', placesAndTabOrder],
    ['the page\'s own face', pageFace],
    ['an automatic two-mover run with every box ticked', automaticTwoMoverRun],
    ['a manual run stops at 5 minutes, Next, Quit', manualRunStopsNextAndQuit],
    ['a reset during a delay and at a checkpoint', resetDuringRuns],
    ['another run during a run\'s delay', runDuringARun],
    ['a manual run during an automatic run\'s delay', manualRunDuringARun],
    ['Quit during a run\'s delay', quitInADelay],
    ['after Quit, start again: the window as it first opened', startAgainAfterQuit],
    ['speed "0": no events during the run', speedZero],
    ['speed "abc": a manual run still stops', speedAbc],
    ['speed "3000000000": the longest delay, the window live', speedPast32Bits],
    ['the speed box\'s list', speedList],
    ['pacing at "20", "05" and "01"', pacing],
    ['the window scaled to twice its size', scaledTwice],
    ['the window on a projector\'s 1280 x 720', scaledToAProjector],
    ['the page from file://, and a run', fromFileUrl, 'file'],
];

function report(figures, engine) {
    const browser = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKitGTK' }[engine];
    if (figures.cpuWaiting !== undefined) {
        console.log(`cpu while waiting: ${(100 * figures.cpuWaiting).toFixed(2)} % of one core ` +
            '(the page\'s main thread, Chromium\'s TaskDuration over 3 s of a long delay)');
        console.log(`cpu while waiting, all of ${browser}: ${(100 * figures.cpuWaitingAll).toFixed(2)} % of one core`);
    }
    if (figures.cpuCheckpoint)
        console.log(`cpu at a checkpoint: ${(100 * figures.cpuCheckpoint[0]).toFixed(2)} % main thread, ` +
            `${(100 * figures.cpuCheckpoint[1]).toFixed(2)} % all of ${browser} (over 2 s)`);
    for (const speed of ['20', '05', '01']) {
        if (figures[`pacing ${speed}`] !== undefined)
            console.log(`pacing ${speed}: ${figures[`pacing ${speed}`].toFixed(4)} x (readout to readout), ` +
                `${figures[`pacing ${speed} whole`].toFixed(4)} x (the whole run against ${STEPS} delays)`);
        const cpu = figures[`cpu run ${speed}`];
        if (cpu)
            console.log(`cpu during a run at "${speed}": ${(100 * cpu[0]).toFixed(1)} % main thread, ` +
                `${(100 * cpu[1]).toFixed(1)} % all of ${browser}`);
    }
}

runScenarios(SCENARIOS, report);
