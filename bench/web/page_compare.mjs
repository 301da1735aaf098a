// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two or more builds of the test page measured in one run of headless
// Chromium, so that their figures compare: each in a tab of its own, every
// check box ticked, one unmeasured run at "01", then the automatic
// two-mover run at each slow-down and speed asked for, the builds taking
// turns (in the other order every second round), the tab measured brought
// to the front, as a tab behind shows no frames. Prints for each build,
// slow-down and speed the pacing and the main thread's busy share of every
// round, as bench/web/page_bench.mjs counts them, and the display frames
// that showed the run. A benchmark prints numbers; it passes no judgement.
//
// usage: node page_compare.mjs NPM_FOLDER ROUNDS RATES SPEEDS LABEL=PAGE_FOLDER...
//   e.g. node bench/web/page_compare.mjs build-web/bench/npm 2 1,4 20,01 \
//            before=/tmp/before/page-test after=build-web/page-test

import { resolve } from 'node:path';

import { Tab } from '../../tests/web/browser.mjs';
import { launch } from '../../tests/web/engines.mjs';
import { CHECK_BOXES } from '../../tests/web/layout.mjs';
import { serve } from '../../tests/web/static_server.mjs';
import { busyShare, mainThreadReading } from './main_thread.mjs';

const STEPS = 277;

const [npmFolder, roundsText, ratesText, speedsText, ...builds] = process.argv.slice(2);
if (!builds.length || builds.some(b => !b.includes('='))) {
    console.error('usage: node page_compare.mjs NPM_FOLDER ROUNDS RATES SPEEDS LABEL=PAGE_FOLDER...');
    process.exit(2);
}
const rounds = Number(roundsText), rates = ratesText.split(',').map(Number), speeds = speedsText.split(',');

// One run at the speed given: [wall / ideal, main thread busy share].
async function measuredRun({ tab, client }, speed) {
    await tab.view.page.bringToFront();
    await tab.typeSpeed(speed);
    const metrics = () => mainThreadReading(client);
    const before = await metrics();
    const framesBefore = await tab.evaluate(() => {
        window.hireiBenchStarted = window.hirei.waitStats().startedMs;
        return window.hirei.waitStats().frames;
    });
    await tab.click('Command2');
    await tab.waitState('the run has ended', () => {
        const s = window.hirei.state(), w = window.hirei.waitStats();
        return s.depth === 0 && w.startedMs !== window.hireiBenchStarted && w.endedMs >= w.startedMs;
    }, 120000, 250);
    const after = await metrics();
    const stats = await tab.evaluate(() => window.hirei.waitStats());
    return [(stats.endedMs - stats.startedMs) / (STEPS * Number(speed)),
        busyShare(before, after), stats.frames - framesBefore, stats.longestFrameWaitMs];
}

async function main() {
    const engine = await launch('chromium', resolve(npmFolder));
    console.log(`engine: chromium, ${await engine.version}`);
    const tabs = [];
    try {
        for (const build of builds) {
            const at = build.indexOf('=');
            const server = await serve(resolve(build.slice(at + 1)));
            const tab = await Tab.open(engine, server.origin + '/index.html', server.origin);
            const client = await tab.view.cdp();
            tabs.push({ label: build.slice(0, at), server, tab, client });
            await client.send('Performance.enable');
            await tab.view.page.bringToFront();
            await tab.tick(CHECK_BOXES);
        }
        for (const t of tabs)
            await measuredRun(t, '01');
        const figures = new Map();
        for (const rate of rates)
            for (let round = 0; round < rounds; ++round)
                for (const speed of speeds)
                    for (const t of round % 2 ? [...tabs].reverse() : tabs) {
                        await t.client.send('Emulation.setCPUThrottlingRate', { rate });
                        const [pacing, busy, frames, longest] = await measuredRun(t, speed);
                        await t.client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
                        const name = `${rate}x "${speed}" ${t.label}`;
                        figures.set(name, [...(figures.get(name) ?? []),
                            `pacing ${pacing.toFixed(4)} x, busy ${(100 * busy).toFixed(1)} %, ` +
                            `${frames} frames, a change waiting at most ${longest.toFixed(1)} ms`]);
                    }
        const width = Math.max(...[...figures.keys()].map(name => name.length));
        for (const [name, runs] of figures)
            console.log(`${name.padEnd(width)}  ${runs.join('  ')}`);
    } finally {
        for (const t of tabs) {
            await t.client.detach().catch(() => {});
            await t.tab.close();
            await t.server.close();
        }
        await engine.close();
    }
}

main().then(() => process.exit(0), error => {
    console.error(error);
    process.exit(1);
});
