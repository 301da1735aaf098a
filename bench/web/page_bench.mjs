// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's benchmark in headless Chromium, with the processor slowed 1, 4
// and 6 times (Chromium's CPU throttling): the automatic two-mover run at
// "20" with every check box ticked, as the desktop's benchmark runs it, and
// beside it the floor page (floor/index.html), which shows what each of the
// run's 277 steps changes with none of the program. For each it prints the
// run's wall time against its 277 delays of 20 ms and the share of the run
// the main thread was busy (Chromium's own count of its tasks); then the
// page's share against the floor's, whose goal is at most 1.5, and a summary.
//
// usage: node page_bench.mjs PAGE_FOLDER NPM_FOLDER
//   PAGE_FOLDER: the test build (build-web/page-test), whose hooks give the
//   run's start and end.

import { resolve } from 'node:path';

import { Tab, sleep } from '../../tests/web/browser.mjs';
import { launch } from '../../tests/web/engines.mjs';
import { CHECK_BOXES } from '../../tests/web/layout.mjs';
import { serve } from '../../tests/web/static_server.mjs';

const STEPS = 277, STEP_MS = 20, RATES = [1, 4, 6], GOAL = 1.5;

const [pageFolder, npmFolder] = process.argv.slice(2).map(p => p && resolve(p));
if (!npmFolder) {
    console.error('usage: node page_bench.mjs PAGE_FOLDER NPM_FOLDER');
    process.exit(2);
}

// The main thread's busy time and the time, in seconds, by Chromium's counters.
async function mainThread(client) {
    const { metrics } = await client.send('Performance.getMetrics');
    const m = Object.fromEntries(metrics.map(x => [x.name, x.value]));
    return { busy: m.TaskDuration, at: m.Timestamp };
}

// Measures `run` under throttling `rate`: its { pacing, busy share }.
async function throttled(client, rate, run) {
    await client.send('Emulation.setCPUThrottlingRate', { rate });
    const before = await mainThread(client);
    const ms = await run();
    const after = await mainThread(client);
    await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    return { pacing: ms / (STEPS * STEP_MS), busy: (after.busy - before.busy) / (after.at - before.at) };
}

// One automatic two-mover run of the page at the speed given; its length in ms by the page's clock.
async function pageRun(tab, speed) {
    await tab.typeSpeed(speed);
    // The last run's start: the new run has ended when the page has started one since and is idle again.
    await tab.evaluate(() => { window.hireiBenchStarted = window.hirei.waitStats().startedMs; });
    await tab.click('Command2');
    // Looked at seldom, so that looking costs the page next to nothing.
    await tab.waitState('the run has ended', () => {
        const w = window.hirei.waitStats();
        return window.hirei.state().depth === 0 && w.startedMs !== window.hireiBenchStarted && w.endedMs >= w.startedMs;
    }, 120000, 250);
    const { startedMs, endedMs } = await tab.evaluate(() => window.hirei.waitStats());
    return endedMs - startedMs;
}

// The floor page's 277 steps, its timers aimed 2 ms early and the rest waited out in place.
async function floorRun(view) {
    await view.click(50, 30);
    let run;
    while (!(run = await view.evaluate(() => window.floorRun))) await sleep(100);
    return run.endedMs - run.startedMs;
}

function print(name, { pacing, busy }) {
    console.log(`web ${name} pacing: ${pacing.toFixed(4)} x`);
    console.log(`web ${name} main thread busy: ${(100 * busy).toFixed(1)} %`);
}

async function main() {
    const page = await serve(pageFolder), floor = await serve(new URL('floor', import.meta.url).pathname);
    const engine = await launch('chromium', npmFolder);
    console.log(`engine: chromium, ${await engine.version}`);
    const missed = [];
    try {
        for (const rate of RATES) {
            const tab = await Tab.open(engine, page.origin + '/index.html', page.origin);
            const client = await tab.view.cdp();
            let program;
            try {
                await client.send('Performance.enable');
                await tab.tick(CHECK_BOXES);
                // As the desktop's benchmark does: one run at "01" first, unmeasured and unthrottled.
                await pageRun(tab, '01');
                program = await throttled(client, rate, () => pageRun(tab, '20'));
            } finally {
                await client.detach().catch(() => {});
                await tab.close();
            }
            const view = await engine.open(`${floor.origin}/index.html?steps=${STEPS}&early=2`,
                { width: 777, height: 452, deviceScaleFactor: 1 });
            const floorClient = await view.cdp();
            let bare;
            try {
                await floorClient.send('Performance.enable');
                bare = await throttled(floorClient, rate, () => floorRun(view));
            } finally {
                await floorClient.detach().catch(() => {});
                await view.close();
            }
            print(`${rate}x "20"`, program);
            print(`${rate}x floor`, bare);
            const ratio = program.busy / bare.busy, name = `${rate}x main thread / floor`;
            console.log(`web ${name}: ${ratio.toFixed(2)} x`);
            if (!(ratio <= GOAL)) missed.push(`${name} ${ratio.toFixed(2)} x (goal at most ${GOAL})`);
        }
    } finally {
        await engine.close();
        await page.close();
        await floor.close();
    }
    console.log(`summary web: ${RATES.length - missed.length} of ${RATES.length} goals met` +
        (missed.length ? `; missed: ${missed.join(', ')}` : ''));
}

main().then(() => process.exit(0), error => {
    console.error(error);
    process.exit(1);
});
