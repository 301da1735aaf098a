// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's own share of a step, without the program: floor/index.html
// in headless Chromium with the mouse left on its start button, as a click
// leaves it on a run button, and for each mix of what a step changes the
// share of three seconds the page's main thread was busy (Chromium's own
// count of its tasks, as the page's benchmark counts it). Then, with the
// processor slowed 1, 4 and 6 times as the page's benchmark slows it, how
// long 277 such steps of everything a step shows take against their 20 ms
// each, their timers aimed 2 ms early and the rest waited out in place: the
// pacing no page that shows those changes can better here. A
// benchmark prints numbers; it passes no judgement.
//
// usage: node floor.mjs NPM_FOLDER   (build-web/bench/npm, after sh bench/web/page-bench.sh)

import { resolve } from 'node:path';

import { sleep } from '../../tests/web/browser.mjs';
import { launch } from '../../tests/web/engines.mjs';
import { serve } from '../../tests/web/static_server.mjs';
import { busyShare, mainThreadReading } from './main_thread.mjs';

const MIXES = [
    ['a timer every 20 ms and nothing else', 'texts=0&movers=0&canvas=0'],
    ['3 text boxes rewritten', 'texts=3&movers=0&canvas=0'],
    ['3 texts in plain elements rewritten', 'texts=3&movers=0&canvas=0&boxes=div'],
    ['10 elements moved by their transforms', 'texts=0&movers=10&canvas=0'],
    ['a dot on a canvas', 'texts=0&movers=0&canvas=1'],
    ['all of these, as a step of the two-mover run shows them', 'texts=3&movers=10&canvas=1'],
];
const STEPS = 277, STEP_MS = 20, EARLY_MS = 2, RATES = [1, 4, 6];

const npmFolder = process.argv[2] && resolve(process.argv[2]);
if (!npmFolder) {
    console.error('usage: node floor.mjs NPM_FOLDER');
    process.exit(2);
}

// The floor page with the query given, in a view of the window's size, its
// DevTools session's counters on: measure(view, client), then the view closed.
async function onFloorPage(engine, server, query, measure) {
    const view = await engine.open(`${server.origin}/index.html?${query}`, { width: 777, height: 452, deviceScaleFactor: 1 });
    const client = await view.cdp();
    try {
        await client.send('Performance.enable');
        await measure(view, client);
    } finally {
        await client.detach().catch(() => {});
        await view.close();
    }
}

async function main() {
    const server = await serve(new URL('floor', import.meta.url).pathname);
    const engine = await launch('chromium', npmFolder);
    console.log(`engine: chromium, ${await engine.version}`);
    try {
        for (const [what, query] of MIXES)
            await onFloorPage(engine, server, query, async (view, client) => {
                await view.click(50, 30);
                await sleep(500);
                const before = await mainThreadReading(client);
                await sleep(3000);
                const after = await mainThreadReading(client);
                console.log(`floor, ${what}: main thread busy ${(100 * busyShare(before, after)).toFixed(1)} %`);
            });
        for (const rate of RATES)
            await onFloorPage(engine, server, `texts=3&movers=10&canvas=1&steps=${STEPS}&early=${EARLY_MS}`, async (view, client) => {
                await client.send('Emulation.setCPUThrottlingRate', { rate });
                const before = await mainThreadReading(client);
                await view.click(50, 30);
                let run;
                while (!(run = await view.evaluate(() => window.floorRun))) await sleep(100);
                const after = await mainThreadReading(client);
                const pacing = (run.endedMs - run.startedMs) / (STEPS * STEP_MS);
                console.log(`floor, ${STEPS} steps of everything, ${rate}x: pacing ${pacing.toFixed(4)} x, ` +
                    `main thread busy ${(100 * busyShare(before, after)).toFixed(1)} %`);
            });
    } finally {
        await engine.close();
        await server.close();
    }
}

main().then(() => process.exit(0), error => {
    console.error(error);
    process.exit(1);
});
