// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as schools put it online and as pupils' devices show it: the
// shipped page without the test build's hooks, tablets' and phones' screens,
// the keyboard's focus, and the page installed and offline.
//
// usage: node device_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   PAGE_FOLDER is the test build (build-web/page-test); the shipped page is
//   the folder "page" beside it (build-web/page), built from the same sources.
//   (harness.mjs tells more)

import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Tab, expect, moverTop, sleep } from './browser.mjs';
import { BICYCLE, CHECK_BOXES, COLOURS, FORM, G, WALKER, WALKER_FAR_TOP } from './layout.mjs';
import { runScenarios } from './harness.mjs';
import { RESET_PICTURE, checkGridLabels, checkPicture, checkTextPlaces, formBox, gridColours } from './pictures.mjs';
import { judgeRunMarks } from './run_marks.mjs';
import { serve } from './static_server.mjs';

// The shipped page, opened and shown: no window.hirei to wait for. Shown,
// and the first control in the tab order (gamen) focused: the page is ready.
const SHIPPED_READY = () => document.activeElement?.id === 'gamen';

// ---- the scenarios ----

// The page a school puts online has none of the test build's hooks, and
// runs as the test build does.
async function shippedWithoutHooks(testTab, { page, shipped }) {
    expect(shipped, 'there is no shipped page beside the test build');
    const script = readFileSync(join(shipped.folder, 'hirei.js'), 'latin1');
    for (const hook of ['hirei_fact', 'window.hirei', 'waitStats'])
        expect(!script.includes(hook), `the shipped page's script holds "${hook}"`);
    expect(readFileSync(join(page, 'hirei.js'), 'latin1').includes('hirei_fact'),
        'the test build\'s script does not hold "hirei_fact": the check above would pass on any script');
    const tab = await shipped.open(undefined, SHIPPED_READY);
    try {
        const seen = await tab.evaluate(() => ({ hooks: typeof window.hirei, fact: typeof Module._hirei_fact }));
        expect(seen.hooks === 'undefined' && seen.fact === 'undefined',
            `the shipped page shows window.hirei (${seen.hooks}) or Module._hirei_fact (${seen.fact})`);
        await tab.typeSpeed('01');
        await tab.click('Command1');
        await tab.waitState('the run has ended', () => document.getElementById('Text1').value === ' 60.0', 20000);
        await tab.checkClean();
    } finally {
        await tab.close();
    }
}

// Phones and tablets, upright and turned, and laptops' screens, at twice the
// density, as each engine shows them (Chromium as a phone's browser, with
// touch): the whole window shows, scaled to fit and centred, and gamen's grid
// holds its two colours only.
const SCREENS = [[360, 640], [640, 360], [768, 1024], [1024, 768], [1366, 768], [1280, 800]];

async function everyScreen(tab, { engine, open, out }) {
    const shown = [];
    for (const [width, height] of SCREENS) {
        const viewport = { width, height, deviceScaleFactor: 2 };
        if (engine === 'chromium')
            Object.assign(viewport, { isMobile: true, hasTouch: true });
        let view;
        try {
            view = await open(viewport);
        } catch (error) {
            // WebKitGTK's own browser keeps its window at a width of its own at least.
            if (engine === 'webkit' && /window shows/.test(error.message)) {
                console.log(`    ${width} x ${height} not shown: ${error.message}`);
                continue;
            }
            throw error;
        }
        shown.push(`${width} x ${height}`);
        try {
            // A browser may give its window the size asked for only after the page has loaded.
            for (let n = 0; n < 50; ++n) {
                const size = await view.evaluate(() => [document.documentElement.clientWidth,
                    document.documentElement.clientHeight]);
                if (size[0] === width && size[1] === height)
                    break;
                await sleep(100);
            }
            const laidOut = await view.evaluate(() => [document.documentElement.clientWidth,
                document.documentElement.clientHeight]);
            expect(laidOut[0] === width && laidOut[1] === height,
                `the page is laid out ${laidOut[0]} x ${laidOut[1]}, not as the screen's ${width} x ${height}`);
            // The window as the screen shows it, in device pixels.
            const picture = await view.shot();
            const [l, t, w, h] = formBox(picture);
            const [r, b] = [l + w - 1, t + h - 1];
            const scale = Math.min(width / FORM.width, height / FORM.height), k = 2 * scale;
            expect(picture.width === 2 * width && picture.height === 2 * height,
                `the screen shows ${picture.width} x ${picture.height} device pixels, not ${2 * width} x ${2 * height}`);
            // To a pixel of the page (two device pixels) at each edge, and centred as nearly.
            expect(Math.abs(w - FORM.width * k) <= 2 && Math.abs(h - FORM.height * k) <= 2,
                `the window shows ${w} x ${h} device pixels, not ${(FORM.width * k).toFixed(1)} x ${(FORM.height * k).toFixed(1)}`);
            expect(Math.abs(l - (picture.width - 1 - r)) <= 2 && Math.abs(t - (picture.height - 1 - b)) <= 2,
                `the window at (${l}, ${t}) to (${r}, ${b}) is not centred`);
            // The device pixel at the middle of a layout pixel.
            const at = (x, y) => [Math.floor(l + (x + 0.5) * k), Math.floor(t + (y + 0.5) * k)];
            const marks = [['form background', [5, 449], COLOURS.green], ['title label', [10, 10], COLOURS.blue],
                ['bicycle', [BICYCLE.x, 394], COLOURS.yellow], ['walker', [WALKER.x, 394], COLOURS.cyan],
                ['paper of gamen', G(200, 200), COLOURS.paper]];
            const wrong = marks.filter(([, p, c]) => picture.hex(...at(...p)) !== c)
                .map(([what, p, c]) => `${what} ${picture.hex(...at(...p))}, not ${c}`);
            expect(wrong.length === 0, `at ${width} x ${height}: ` + wrong.join('; '));
            const { others, ruled } = gridColours(picture, at);
            expect(others.length === 0 && ruled,
                `at ${width} x ${height} gamen's grid is not two-coloured: ` +
                others.slice(0, 5).map(([c, n]) => `${c} ${n} px`).join(', '));
            await view.checkClean();
        } catch (error) {
            writeFileSync(join(out, `failure-${engine}-screen-${width}x${height}.png`), await view.png());
            throw error;
        } finally {
            await view.close();
        }
    }
    expect(shown.length >= SCREENS.length / 2, `only ${shown.join(', ')} could be shown`);
}

// The keyboard's focus reaches every control, the parked text boxes below
// gamen's visible part too, and moves nothing: after a full round of Tab,
// the window is as a fresh one shows it, and a run after it puts its guides
// on its dots.
async function focusScrollsNothing(tab) {
    // From gamen, which holds the focus at first, to Check6, the last in the tab order.
    const visited = [];
    for (let n = 0; n < 40 && visited[visited.length - 1] !== 'Check6'; ++n) {
        await tab.press('Tab');
        visited.push(await tab.evaluate(() => document.activeElement?.id ?? ''));
    }
    for (const id of ['end', 'Command1', 'Text1', 'Combo1', 'Command2', 'Text2', 'Text3', 'Check6'])
        expect(visited.includes(id), `Tab never reached ${id} (${visited.join(' ')})`);
    const picture = await tab.shot();
    checkPicture(picture, RESET_PICTURE);
    checkGridLabels(picture);
    checkTextPlaces(picture);
    const scrolled = await tab.evaluate(() => [...document.querySelectorAll('#Form1, #Form1 *')]
        .filter(e => e.scrollTop !== 0 || e.scrollLeft !== 0).map(e => e.id || e.className));
    expect(scrolled.length === 0, `scrolled by the focus: ${scrolled.join(', ')}`);
    await tab.tick(CHECK_BOXES);
    await tab.typeSpeed('01');
    await tab.click('Command2');
    await tab.waitState('the run has ended', () => {
        const s = window.hirei.state();
        return s.depth === 0 && s.i === 101;
    });
    const end = await tab.shot();
    judgeRunMarks(end, 'Command2');
    checkGridLabels(end);
    expect(moverTop(end, WALKER) === WALKER_FAR_TOP, `the walker's top is ${moverTop(end, WALKER)}, not ${WALKER_FAR_TOP}`);
}

// Installed and offline: the shipped page declares its manifest and icons
// (no request for /favicon.ico), its service worker keeps its files, and a
// page visited once opens and runs with its server stopped. Chromium also
// reports it installable as an app.
async function installedAndOffline(tab, { engine, shipped }) {
    expect(shipped, 'there is no shipped page beside the test build');
    const server = await serve(shipped.folder);
    let view = null, stopped = false;
    try {
        view = await Tab.open(tab.view.engine, server.origin + '/index.html', server.origin, undefined, SHIPPED_READY);
        expect(await view.evaluate(() => 'serviceWorker' in navigator), `${engine} shows the page no service workers`);
        await view.waitState('the service worker controls the page', () => !!navigator.serviceWorker.controller, 20000, 50);
        const cdp = await view.view.cdp();
        if (cdp) {
            const manifest = await cdp.send('Page.getAppManifest');
            expect(manifest.url.endsWith('/manifest.webmanifest') && manifest.errors.length === 0,
                `the manifest ${manifest.url || '(none)'}: ${JSON.stringify(manifest.errors)}`);
            const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
            expect(installabilityErrors.length === 0,
                `Chromium cannot install the page: ${installabilityErrors.map(e => e.errorId).join(', ')}`);
        }
        expect(server.missing.length === 0, `the page asked for what its folder does not hold: ${server.missing.join(' ')}`);
        await server.close();
        stopped = true;
        await view.evaluate(() => { setTimeout(() => location.reload(), 0); });
        await view.waitState('the page has opened again without its server', () =>
            performance.getEntriesByType('navigation')[0]?.type === 'reload' && document.activeElement?.id === 'gamen',
        30000, 50);
        await view.typeSpeed('01');
        await view.click('Command1');
        await view.waitState('the run has ended', () => document.getElementById('Text1').value === ' 60.0', 20000);
        await view.checkClean();
    } finally {
        await view?.close();
        if (!stopped)
            await server.close();
    }
}

// ---- the scenarios in order ----

const SCENARIOS = [
    ['the shipped page: no test hooks, and a run', shippedWithoutHooks],
    ['every screen: the whole window, fitted, the grid two-coloured', everyScreen],
    ['a full round of Tab scrolls nothing, and a run after it', focusScrollsNothing],
    ['installed and offline: manifest, icons, a run with the server stopped', installedAndOffline],
];

runScenarios(SCENARIOS);
