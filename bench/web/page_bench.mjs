// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's benchmark in headless Chromium: the automatic two-mover run with
// every check box ticked, as the desktop's benchmark runs it, at "20" and
// "01" with the processor slowed 1, 4 and 6 times (Chromium's CPU
// throttling), each figure a line: the run's wall time against its ideal of
// 277 delays, the share of the run the page's main thread was busy, and the
// processor time of all of Chromium, and the display frames that showed the
// run's changes with the longest a change waited for one; then the desktop's
// figures beside them.
//
// usage: node page_bench.mjs PAGE_FOLDER NPM_FOLDER [DESKTOP_FIGURES]
//   PAGE_FOLDER: the test build (build-web/page-test), whose hooks give the
//   run's start and end; DESKTOP_FIGURES: hirei-bench's output, read for the
//   desktop's pacing and processor use.

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { Tab } from '../../tests/web/browser.mjs';
import { launch } from '../../tests/web/engines.mjs';
import { CHECK_BOXES } from '../../tests/web/layout.mjs';
import { processTreeSeconds } from '../../tests/web/processes.mjs';
import { serve } from '../../tests/web/static_server.mjs';
import { busyShare, mainThreadReading } from './main_thread.mjs';

const STEPS = 277;
const RATES = [1, 4, 6];
const SPEEDS = ['20', '01'];

const [pageFolder, npmFolder, desktopFile] = process.argv.slice(2).map(p => p && resolve(p));
if (!npmFolder) {
    console.error('usage: node page_bench.mjs PAGE_FOLDER NPM_FOLDER [DESKTOP_FIGURES]');
    process.exit(2);
}

// One run at the speed given: [wall / ideal, main thread busy share, all of Chromium's processor share].
async function measuredRun(tab, client, speed) {
    await tab.typeSpeed(speed);
    const metrics = () => mainThreadReading(client);
    const before = await metrics(), cpuBefore = processTreeSeconds(tab.view.processId), wallBefore = Date.now();
    // The last run's start: the new run has ended when the page has started one since and is idle again.
    await tab.evaluate(() => { window.hireiBenchStarted = window.hirei.waitStats().startedMs; });
    const { startedMs: started, frames: framesBefore } = await tab.evaluate(() => window.hirei.waitStats());
    await tab.click('Command2');
    // Looked at seldom, so that looking costs the page next to nothing.
    await tab.waitState('the run has ended', () => {
        const s = window.hirei.state(), w = window.hirei.waitStats();
        return s.depth === 0 && w.startedMs !== window.hireiBenchStarted && w.endedMs >= w.startedMs;
    }, 120000, 250);
    const after = await metrics(), cpuAfter = processTreeSeconds(tab.view.processId), wall = (Date.now() - wallBefore) / 1000;
    const stats = await tab.evaluate(() => window.hirei.waitStats());
    if (stats.startedMs === started)
        throw new Error(`the run at "${speed}" was not seen to start`);
    const runMs = stats.endedMs - stats.startedMs;
    return {
        pacing: runMs / (STEPS * Number(speed)),
        busy: busyShare(before, after),
        cpu: (cpuAfter - cpuBefore) / wall,
        runMs,
        frames: stats.frames - framesBefore,
        longestFrameWaitMs: stats.longestFrameWaitMs,
    };
}

// The desktop's pacing and processor use, from hirei-bench's lines ("offscreen pacing 20: 1.0000 x").
function desktopFigures(text) {
    const wanted = /^(\w+) (pacing 20|pacing 01|cpu): (.*)$/;
    return text.split('\n').map(line => wanted.exec(line.trim())).filter(Boolean).map(m => `desktop ${m[1]} ${m[2]}: ${m[3]}`);
}

async function main() {
    const server = await serve(pageFolder);
    const engine = await launch('chromium', npmFolder);
    console.log(`engine: chromium, ${await engine.version}`);
    try {
        for (const rate of RATES) {
            const tab = await Tab.open(engine, server.origin + '/index.html', server.origin);
            const client = await tab.view.cdp();
            try {
                await client.send('Performance.enable');
                await tab.tick(CHECK_BOXES);
                // As the desktop's benchmark does: one run at "01" first, unmeasured and unthrottled.
                await measuredRun(tab, client, '01');
                await client.send('Emulation.setCPUThrottlingRate', { rate });
                for (const speed of SPEEDS) {
                    const run = await measuredRun(tab, client, speed);
                    const name = `web ${rate}x "${speed}"`;
                    console.log(`${name} pacing: ${run.pacing.toFixed(4)} x (${(run.runMs / 1000).toFixed(3)} s ` +
                        `against ${(STEPS * Number(speed) / 1000).toFixed(3)} s)`);
                    console.log(`${name} main thread busy: ${(100 * run.busy).toFixed(1)} %`);
                    console.log(`${name} cpu, all of Chromium: ${(100 * run.cpu).toFixed(1)} % of a core`);
                    console.log(`${name} frames shown: ${run.frames}, a change waiting at most ` +
                        `${run.longestFrameWaitMs.toFixed(1)} ms for its frame`);
                }
            } finally {
                await client.detach().catch(() => {});
                await tab.close();
            }
        }
    } finally {
        await engine.close();
        await server.close();
    }
    if (desktopFile) {
        const lines = desktopFigures(readFileSync(desktopFile, 'utf8'));
        console.log(lines.length ? lines.join('\n') : `${desktopFile} holds no figures of hirei-bench`);
    } else {
        console.log('desktop: not measured here; build/bench/hirei-bench prints its figures (docs/benchmark.md), ' +
            'and a file of its output given as DESKTOP_FIGURES puts them here');
    }
    return 0;
}

main().then(code => process.exit(code), error => {
    console.error(error);
    process.exit(1);
});
