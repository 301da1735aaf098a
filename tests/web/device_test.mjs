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

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync }
    from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Failure, Tab, expect, moverTop, sleep } from './browser.mjs';
import { BICYCLE, CHECK_BOXES, COLOURS, CONTROLS, FORM, G, GAMEN, IN_GAMEN, TAB_ORDER, WALKER, WALKER_FAR_TOP }
    from './layout.mjs';
import { runScenarios } from './harness.mjs';
import { RESET_PICTURE, checkGridLabels, checkPicture, checkTextPlaces, formBox, gridColours } from './pictures.mjs';
import { decodePng } from './png.mjs';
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
    // The hooks, and the counts of the page's waits and frames that only the tests read.
    const script = readFileSync(join(shipped.folder, 'hirei.js'), 'latin1');
    const testScript = readFileSync(join(page, 'hirei.js'), 'latin1');
    for (const hook of ['hirei_fact', 'window.hirei', 'waitStats', 'longestFrameWaitMs', 'lateMs']) {
        expect(!script.includes(hook), `the shipped page's script holds "${hook}"`);
        expect(testScript.includes(hook),
            `the test build's script does not hold "${hook}": the check above would pass on any script`);
    }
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

// The keyboard's focus reaches every control in sight (the text boxes
// parked below gamen's visible part are no Tab stop there), and moves
// nothing: after a full round of Tab,
// the window is as a fresh one shows it, and a run after it puts its guides
// on its dots.
async function focusScrollsNothing(tab) {
    // From gamen, which holds the focus at first, to Check6, the last in the tab order.
    const visited = [];
    for (let n = 0; n < 40 && visited[visited.length - 1] !== 'Check6'; ++n) {
        await tab.press('Tab');
        visited.push(await tab.evaluate(() => document.activeElement?.id ?? ''));
    }
    for (const id of ['end', 'Command1', 'Text1', 'Combo1', 'Command2', 'Check6'])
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

// WCAG 2's contrast of two colours '#RRGGBB': from 1 (the same) to 21.
function contrast(a, b) {
    const luminance = hex => {
        const [r, g, b] = [1, 3, 5].map(k => parseInt(hex.slice(k, k + 2), 16) / 255)
            .map(c => c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [la, lb] = [luminance(a), luminance(b)];
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

// A control's place on the form: [left, top, width, height].
const placeOf = name => name === 'gamen' ? [392, 56, 369, 385]
    : CONTROLS[name] ?? [GAMEN.left + IN_GAMEN[name][0], GAMEN.top + IN_GAMEN[name][1], ...IN_GAMEN[name].slice(2, 4)];

// No control has a tab index of its own order: the Tab order is the
// document's, which is the layout's. From gamen, focused at first, a full
// round of Tab visits the controls in the layout's order, and each shows
// that it holds the focus where it is: taking it changes, within three
// pixels of its place, at least half as many pixels as its edge is long,
// each by 3:1 at least against what it showed before. A box parked out of
// sight, which could show it nowhere, is no stop.
async function everyStopShowsFocus(tab) {
    const positive = await tab.evaluate(() => [...document.querySelectorAll('[tabindex]')]
        .filter(e => Number(e.getAttribute('tabindex')) > 0).map(e => e.id || e.className));
    expect(positive.length === 0, `elements with a positive tabindex: ${positive.join(', ')}`);
    const focused = () => tab.evaluate(() => document.activeElement?.id ?? '');
    expect(await focused() === 'gamen', `${await focused()} holds the focus at start-up, not gamen`);
    // Out of sight: wholly outside what its clip shows.
    const hidden = name => tab.evaluate(name => {
        const e = document.getElementById(name), r = e.getBoundingClientRect();
        const clip = e.parentElement.closest('.client')?.getBoundingClientRect();
        return !!clip && (r.top >= clip.bottom || r.bottom <= clip.top || r.left >= clip.right || r.right <= clip.left);
    }, name);

    // Each stop as it showed before it took the focus and once it had it;
    // gamen, focused at first, once it had passed the focus on.
    await tab.view.focusWindow();
    const stops = ['gamen', ...TAB_ORDER];
    const seen = ['gamen'], shots = [await tab.shot()], parked = [], wrong = [];
    for (let n = 1; n < stops.length; ++n) {
        await tab.press('Tab');
        seen.push(await focused());
        shots.push(await tab.shot());
    }
    for (let n = 0; n < stops.length; ++n) {
        const name = stops[n];
        if (seen[n] !== name)
            continue;
        if (await hidden(name)) {
            parked.push(name);
            continue;
        }
        const [before, after] = n === 0 ? [shots[1], shots[0]] : [shots[n - 1], shots[n]];
        const [left, top, width, height] = placeOf(name);
        let changed = 0;
        for (let y = Math.max(0, top - 3); y < Math.min(FORM.height, top + height + 3); ++y)
            for (let x = Math.max(0, left - 3); x < Math.min(FORM.width, left + width + 3); ++x)
                if (contrast(before.hex(x, y), after.hex(x, y)) >= 3)
                    ++changed;
        if (changed < width + height)
            wrong.push(`${name} ${changed} px`);
    }
    expect(seen.join() === stops.join(), `Tab order ${seen.join(' ')}\n    not ${stops.join(' ')}`);
    expect(wrong.length === 0, `controls that do not show the focus (pixels changed by 3:1, of at least ` +
        `half the edge): ${wrong.join(', ')}`);
    expect(parked.length === 0, `Tab stops out of sight: ${parked.join(', ')}`);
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
        await view.view.reload();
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

// Installed on a phone or a tablet: the manifest offers the sizes they ask
// for, PNGs of 192 and 512 px, and one that they may cut to their own shape,
// which keeps its whole picture within the circle every such shape keeps (40 %
// of the side round the centre) on a ground that fills the square. Each is the
// program's own picture: its paper and its two movers. The page says what it is.
const ICONS = [[192, 'any'], [512, 'any'], [512, 'maskable']];
const ART = { paper: '#FFFFC0', bicycle: '#FFFF00', walker: '#00FFFF' };

async function iconsAndDescription(tab, { shipped }) {
    expect(shipped, 'there is no shipped page beside the test build');
    const manifest = JSON.parse(readFileSync(join(shipped.folder, 'manifest.webmanifest'), 'utf8'));
    for (const [size, purpose] of ICONS) {
        const icon = manifest.icons.find(i => i.type === 'image/png' && i.sizes === `${size}x${size}` &&
            (i.purpose ?? 'any').split(' ').includes(purpose));
        expect(icon, `the manifest offers no ${size} px PNG icon for "${purpose}": ${JSON.stringify(manifest.icons)}`);
        const picture = decodePng(readFileSync(join(shipped.folder, icon.src)));
        const what = `${icon.src} (${purpose})`;
        expect(picture.width === size && picture.height === size, `${what} is ${picture.width} x ${picture.height} px`);
        const seen = new Set();
        for (let y = 0; y < size; ++y)
            for (let x = 0; x < size; ++x)
                if (picture.opacity(x, y) === 255)
                    seen.add(picture.hex(x, y));
        const missing = Object.entries(ART).filter(([, colour]) => !seen.has(colour)).map(([name]) => name);
        expect(missing.length === 0, `${what} shows no ${missing.join(', ')} of the program's picture`);
        if (purpose !== 'maskable')
            continue;
        const ground = picture.hex(0, 0), centre = (size - 1) / 2, safe = 0.4 * size;
        const wrong = [];
        for (let y = 0; y < size; ++y)
            for (let x = 0; x < size; ++x) {
                const outside = Math.hypot(x - centre, y - centre) > safe;
                if (picture.opacity(x, y) !== 255 || (outside && picture.hex(x, y) !== ground))
                    wrong.push(`(${x}, ${y}) ${picture.hex(x, y)} at opacity ${picture.opacity(x, y)}`);
            }
        expect(wrong.length === 0, `${what}: ${wrong.length} pixels are not its opaque ground ${ground} ` +
            `outside the safe circle or not opaque: ${wrong.slice(0, 4).join(', ')}`);
    }
    const view = await shipped.open(undefined, SHIPPED_READY);
    try {
        const described = await view.evaluate(() => document.querySelector('meta[name="description"]')?.content ?? null);
        expect(described && described.includes('比例の利用') && /[\u3040-\u30ff]/.test(described),
            `the page describes itself as ${JSON.stringify(described)}`);
    } finally {
        await view.close();
    }
}

// Upright on a phone or a tablet, the window fills the screen's width; the
// room beneath it holds one line saying that turned, the device shows it
// larger, wholly in that room and drawn. Turned, or on a computer's upright
// window (no device to turn), there is none. Only Chromium emulates a phone's
// touch screen: the other engines show the computer's window alone.
const TURN_HINT = '端末を横にすると大きく表示されます';
const DEVICES = [[360, 640, true], [412, 915, true], [768, 1024, true], [640, 360, false], [1024, 768, false]];

async function turnHintBeneath(tab, { engine, open, out }) {
    const screens = [[600, 900, false, false]];
    if (engine === 'chromium')
        screens.push(...DEVICES.map(([w, h, shown]) => [w, h, shown, true]));
    else
        console.log(`    ${engine}: no phone's emulation; a computer's upright window alone`);
    for (const [width, height, shown, phone] of screens) {
        const viewport = { width, height, deviceScaleFactor: phone ? 2 : 1 };
        if (phone)
            Object.assign(viewport, { isMobile: true, hasTouch: true });
        const view = await open(viewport);
        const where = `at ${width} x ${height}${phone ? ' on a phone' : ''}`;
        try {
            for (let n = 0; n < 50; ++n) {
                const size = await view.evaluate(() => [innerWidth, innerHeight]);
                if (size[0] === width && size[1] === height)
                    break;
                await sleep(100);
            }
            const hint = await view.evaluate(() => {
                const line = [...document.querySelectorAll('body *')].find(e => e.textContent.includes('端末を横に') &&
                    e.childElementCount === 0);
                if (!line?.checkVisibility())
                    return null;
                const range = document.createRange();
                range.selectNodeContents(line);
                const r = range.getBoundingClientRect();
                return { text: line.textContent, box: [r.left, r.top, r.right, r.bottom] };
            });
            expect(!!hint === shown, `${where} the line about turning the device is ${hint ? '' : 'not '}shown`);
            if (!hint)
                continue;
            expect(hint.text === TURN_HINT, `${where} the line reads ${JSON.stringify(hint.text)}`);
            const picture = await view.shot();
            const k = picture.width / width;
            const [, t, , h] = formBox(picture);
            const [l, top, r, bottom] = hint.box.map(v => Math.round(v * k));
            expect(top >= t + h && bottom <= picture.height && l >= 0 && r <= picture.width,
                `${where} the line (${l}, ${top}) to (${r}, ${bottom}) does not lie beneath the window ` +
                `(its bottom at ${t + h}) within the screen of ${picture.width} x ${picture.height}`);
            let ink = 0;
            for (let y = top; y < bottom; ++y)
                for (let x = l; x < r; ++x)
                    if (picture.at(x, y).every(v => v >= 0xC0))
                        ++ink;
            expect(ink > 200, `${where} the line shows ${ink} light pixels`);
        } catch (error) {
            writeFileSync(join(out, `failure-${engine}-turn-${width}x${height}.png`), await view.png());
            throw error;
        } finally {
            await view.close();
        }
    }
}

// What the page's folder holds beside the files the page loads.
const NOT_LOADED = ['sw.js', 'hirei-face-license.txt'];
const loaded = site => readdirSync(site).filter(n => !NOT_LOADED.includes(n));

// A school's server, with the page's files as old as days say.
const DAY_MS = 24 * 3600 * 1000;
function dateFiles(folder, names, days) {
    const when = new Date(Date.now() - days * DAY_MS);
    for (const name of names)
        utimesSync(join(folder, name), when, when);
}

// A new version put on the server: its page, style sheet and program each
// carry the version's mark, and the build's own step names the version in
// its service worker.
const STAMP = join(dirname(fileURLToPath(import.meta.url)), '../../tools/web-version/stamp_version.py');
const TEMPLATE = join(dirname(fileURLToPath(import.meta.url)), '../../src/toolkit/web/page/sw.js.in');
function deploy(site, mark, days) {
    const index = join(site, 'index.html');
    const html = readFileSync(index, 'utf8').replace(/<meta name="hirei-deploy"[^>]*>\n/, '');
    writeFileSync(index, html.replace('<meta charset="utf-8">\n',
        `<meta charset="utf-8">\n<meta name="hirei-deploy" content="${mark}">\n`));
    appendFileSync(join(site, 'hirei.css'), `\n:root { --hirei-deploy: "${mark}"; }\n`);
    appendFileSync(join(site, 'hirei.js'), `\nwindow.hireiDeploy = "${mark}";\n`);
    execFileSync('python3', [STAMP, TEMPLATE, join(site, 'sw.js'), site, ...loaded(site)]);
    dateFiles(site, ['index.html', 'hirei.css', 'hirei.js', 'sw.js'], days);
}

// The version each of the load's page, style sheet and program came from:
// null for the build's own, which has no mark.
const MARKS = () => ({
    html: document.querySelector('meta[name="hirei-deploy"]')?.content ?? null,
    css: getComputedStyle(document.documentElement).getPropertyValue('--hirei-deploy').trim().replace(/"/g, '') || null,
    js: window.hireiDeploy ?? null,
});

async function loadedVersion(view, when) {
    const marks = await view.evaluate(MARKS);
    expect(marks.html === marks.css && marks.css === marks.js,
        `${when} the load mixes versions: page ${marks.html}, style sheet ${marks.css}, program ${marks.js}`);
    return marks.html;
}

// The page's caches, each file kept by its name with the SHA-256 of its body.
const CACHES = async () => {
    const hex = buffer => [...new Uint8Array(buffer)].map(b => b.toString(16).padStart(2, '0')).join('');
    const all = {};
    for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        all[name] = {};
        for (const request of await cache.keys()) {
            const body = await (await cache.match(request)).arrayBuffer();
            all[name][new URL(request.url).pathname.split('/').pop() || './'] = hex(await crypto.subtle.digest('SHA-256', body));
        }
    }
    return all;
};

// Once the version on the server is active, its cache alone is left, and it
// holds every file of the site as the site has it.
async function keptWhole(view, site, when) {
    const sha = name => createHash('sha256').update(readFileSync(join(site, name))).digest('hex');
    const wanted = Object.fromEntries(loaded(site).map(n => [n, sha(n)]));
    wanted['./'] = wanted['index.html'];
    let kept = null;
    for (let n = 0; n < 100; ++n) {
        kept = await view.evaluate(CACHES);
        if (Object.keys(kept).length === 1)
            break;
        await sleep(100);
    }
    const names = Object.keys(kept);
    expect(names.length === 1, `${when} the page keeps ${names.length} caches: ${names.join(', ')}`);
    const wrong = Object.keys(wanted).filter(n => kept[names[0]][n] !== wanted[n]);
    expect(wrong.length === 0, `${when} the cache ${names[0]} does not hold as the server has them: ${wrong.join(', ')}`);
}

// A load of the page anew, from the page itself, shown once the program has started.
async function reload(view, what) {
    await view.evaluate(() => { window.hireiLoaded = true; });
    await view.view.reload();
    try {
        await view.waitState(what, () => !window.hireiLoaded && document.activeElement?.id === 'gamen', 30000, 50);
    } catch (error) {
        const seen = await view.evaluate(() => ({ old: !!window.hireiLoaded, state: document.readyState,
            focused: document.activeElement?.id || document.activeElement?.tagName,
            since: Math.round(performance.now()) })).catch(e => String(e));
        throw new Failure(`${error.message}; the page: ${JSON.stringify(seen)}`);
    }
}

const NEW_VERSION = () => {
    const notice = [...document.querySelectorAll('[role="status"]')].find(e => e.textContent.includes('新しい版があります'));
    return notice?.checkVisibility() ? notice.querySelector('button')?.textContent ?? '' : null;
};

// The load after a deploy shows the new version or says that there is one;
// the load after that shows it. A load shows one version whole, and its cache
// alone is left once it is active. Then offline the last version opens and runs.
// The server dates the files 60 days back, which leaves the browser's own copies
// of the older version fresh for days.
async function newVersionsArriveWhole(tab, { engine, shipped }) {
    expect(shipped, 'there is no shipped page beside the test build');
    const site = mkdtempSync(join(tmpdir(), 'hirei-site-'));
    cpSync(shipped.folder, site, { recursive: true });
    dateFiles(site, readdirSync(site), 60);
    const server = await serve(site);
    let view = null, stopped = false;
    try {
        view = await Tab.open(tab.view.engine, server.origin + '/index.html', server.origin, undefined, SHIPPED_READY);
        expect(await view.evaluate(() => 'serviceWorker' in navigator), `${engine} shows the page no service workers`);
        await view.waitState('the service worker controls the page', () => !!navigator.serviceWorker.controller, 20000, 50);
        expect(await loadedVersion(view, 'at the first visit') === null, 'the first visit shows a version of its own');
        await keptWhole(view, site, 'after the first visit');

        // The next load shows the new version, or says that there is one.
        const offered = {};
        for (const [mark, days] of [['v2', 59], ['v3', 58]]) {
            deploy(site, mark, days);
            await reload(view, `the page has loaded after the deploy of ${mark}`);
            const first = await loadedVersion(view, `the load after the deploy of ${mark}`);
            if (first !== mark) {
                expect(first === (mark === 'v2' ? null : 'v2'), `the load after the deploy of ${mark} shows ${first}`);
                await view.waitState(`the page says that ${mark} is there`, NEW_VERSION, 20000, 50);
                offered[mark] = await view.evaluate(NEW_VERSION);
                expect(offered[mark] === '再読み込み', `the notice of a new version offers "${offered[mark]}"`);
                // The second load by itself, the third by the notice's button.
                if (mark === 'v2') {
                    await reload(view, `the page has loaded a second time after the deploy of ${mark}`);
                } else {
                    await view.evaluate(() => { window.hireiLoaded = true; });
                    await view.clickElement('[role="status"] button');
                    await view.waitState('the page has loaded from the notice\'s button',
                        () => !window.hireiLoaded && document.activeElement?.id === 'gamen', 30000, 50);
                }
                expect(await loadedVersion(view, `the second load after the deploy of ${mark}`) === mark,
                    `the second load after the deploy of ${mark} does not show it`);
            }
            expect(await view.evaluate(NEW_VERSION) === null, `the page showing ${mark} says that a new version is there`);
            await keptWhole(view, site, `with ${mark} shown`);
        }
        console.log(`    ${engine}: the first load after a deploy offered ${JSON.stringify(offered)}`);

        await server.close();
        stopped = true;
        await reload(view, 'the page has opened again without its server');
        expect(await loadedVersion(view, 'offline') === 'v3', 'offline the page does not open v3');
        await view.typeSpeed('01');
        await view.click('Command1');
        await view.waitState('the run has ended', () => document.getElementById('Text1').value === ' 60.0', 20000);
        expect(server.missing.length === 0, `the page asked for what its folder does not hold: ${server.missing.join(' ')}`);
        await view.checkClean();
    } finally {
        await view?.close();
        if (!stopped)
            await server.close();
        rmSync(site, { recursive: true, force: true });
    }
}

// ---- the scenarios in order ----

const SCENARIOS = [
    ['the shipped page: no test hooks, and a run', shippedWithoutHooks],
    ['every screen: the whole window, fitted, the grid two-coloured', everyScreen],
    ['a full round of Tab scrolls nothing, and a run after it', focusScrollsNothing],
    ['every Tab stop in the layout\'s order shows its focus, no positive tabindex', everyStopShowsFocus],
    ['installed and offline: manifest, icons, a run with the server stopped', installedAndOffline],
    ['new versions: the second load shows one whole, old caches go, offline the last', newVersionsArriveWhole],
    ['installed on every device: icons of 192 and 512 px and a maskable one, a description', iconsAndDescription],
    ['upright on a phone: a line beneath the window says turning shows it larger', turnHintBeneath],
];

runScenarios(SCENARIOS);
