// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the page's main thread spends a two-mover run's time in headless
// Chromium: every check box ticked, one whole run at "01" first as the page's
// benchmark makes (or none, with --first: the first run after loading), then
// the automatic two-mover run at SPEED, traced through the DevTools protocol
// for SECONDS of its middle with the processor slowed RATE times. It prints
// the main thread's busy share over that stretch (Chromium's own count of its
// tasks, and the trace's) and each kind of work the renderer's main thread
// did, per display frame, inclusive and by itself. TRACE_CATEGORIES in the
// environment (comma-separated) replaces the trace's categories, which are
// those of DevTools' own recording: more of them slow the page down;
// TRACE_FILE names a file for the whole trace, which DevTools opens. A
// benchmark prints numbers; it passes no judgement.
//
// usage: node page_trace.mjs PAGE_FOLDER NPM_FOLDER [SPEED [SECONDS [RATE]]] [--first]
//   after sh bench/web/page-bench.sh (or tests/web/prepare_web.sh) has built the
//   test build and installed the drivers: PAGE_FOLDER build-web/page-test,
//   NPM_FOLDER build-web/bench/npm.

import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { Tab, sleep } from '../../tests/web/browser.mjs';
import { launch } from '../../tests/web/engines.mjs';
import { CHECK_BOXES } from '../../tests/web/layout.mjs';
import { serve } from '../../tests/web/static_server.mjs';
import { busyShare, mainThreadReading } from './main_thread.mjs';

const args = process.argv.slice(2).filter(a => a !== '--first');
const first = process.argv.includes('--first');
if (args.length < 2) {
    console.error('usage: node page_trace.mjs PAGE_FOLDER NPM_FOLDER [SPEED [SECONDS [RATE]]] [--first]');
    process.exit(2);
}
const [pageFolder, npmFolder] = args.slice(0, 2).map(p => resolve(p));
const speed = args[2] ?? '20';
const seconds = Number(args[3] ?? 2);
const rate = Number(args[4] ?? 1);

const CATEGORIES = (process.env.TRACE_CATEGORIES ?? 'devtools.timeline,disabled-by-default-devtools.timeline,toplevel').split(',');

function mainThread(events) {
    const names = events.filter(e => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain');
    // The page's renderer: the one whose main thread did the most.
    let best = null, most = -1;
    for (const n of names) {
        const total = events.filter(e => e.pid === n.pid && e.tid === n.tid && e.ph === 'X')
            .reduce((s, e) => s + (e.dur ?? 0), 0);
        if (total > most) {
            most = total;
            best = n;
        }
    }
    return events.filter(e => e.pid === best.pid && e.tid === best.tid);
}

// Complete events (X, or B/E pairs) as { name, ts, end }, in the order they start.
function spans(events) {
    const out = [], open = [];
    for (const e of events.sort((a, b) => a.ts - b.ts)) {
        if (e.ph === 'X') out.push({ name: e.name, ts: e.ts, end: e.ts + (e.dur ?? 0) });
        else if (e.ph === 'B') open.push(e);
        else if (e.ph === 'E') {
            const b = open.pop();
            if (b) out.push({ name: b.name, ts: b.ts, end: e.ts });
        }
    }
    return out.sort((a, b) => a.ts - b.ts || b.end - a.end);
}

function tally(list) {
    const inclusive = new Map(), self = new Map(), counts = new Map();
    const stack = [];
    for (const s of list) {
        while (stack.length && stack[stack.length - 1].end <= s.ts) stack.pop();
        const parent = stack[stack.length - 1];
        if (parent) self.set(parent.name, (self.get(parent.name) ?? 0) - (Math.min(s.end, parent.end) - s.ts));
        if (!stack.some(o => o.name === s.name))
            inclusive.set(s.name, (inclusive.get(s.name) ?? 0) + (s.end - s.ts));
        self.set(s.name, (self.get(s.name) ?? 0) + (s.end - s.ts));
        counts.set(s.name, (counts.get(s.name) ?? 0) + 1);
        stack.push(s);
    }
    return { inclusive, self, counts };
}

async function main() {
    const server = await serve(pageFolder);
    const engine = await launch('chromium', npmFolder);
    try {
        const tab = await Tab.open(engine, server.origin + '/index.html', server.origin);
        const client = await tab.view.cdp();
        await tab.tick(CHECK_BOXES);
        if (!first) {
            await tab.typeSpeed('01');
            await tab.click('Command2');
            await tab.waitState('the first run has ended', () => window.hirei.state().depth === 0 &&
                window.hirei.waitStats().endedMs > window.hirei.waitStats().startedMs, 30000, 100);
        }
        await tab.typeSpeed(speed);
        await client.send('Emulation.setCPUThrottlingRate', { rate });
        await tab.click('Command2');
        await sleep(1000);
        const page = tab.view.page;
        await client.send('Performance.enable');
        const metrics = () => mainThreadReading(client);
        const before = await metrics();
        await page.tracing.start({ categories: CATEGORIES });
        await sleep(seconds * 1000);
        const buffer = await page.tracing.stop();
        const after = await metrics();
        const trace = JSON.parse(Buffer.from(buffer).toString('utf8'));
        if (process.env.TRACE_FILE)
            writeFileSync(process.env.TRACE_FILE, Buffer.from(buffer));
        const events = mainThread(trace.traceEvents ?? trace);
        const list = spans(events);
        const wall = (list[list.length - 1].end - list[0].ts) / 1000;
        const { inclusive, self, counts } = tally(list);
        const frames = counts.get('Commit') ?? counts.get('ProxyMain::BeginMainFrame') ?? 1;
        const busy = (100 * busyShare(before, after)).toFixed(1);
        console.log(`traced ${wall.toFixed(0)} ms of the ${first ? 'first' : 'second'} run, at "${speed}", ${rate}x: ` +
            `${frames} frames; main thread busy ${busy} % (TaskDuration), ` +
            `${(100 * (inclusive.get('ThreadControllerImpl::RunTask') ?? 0) / 1000 / wall).toFixed(1)} % (the trace's tasks)`);
        const rows = [...inclusive.keys()].sort((a, b) => inclusive.get(b) - inclusive.get(a)).slice(0, 30);
        for (const name of rows)
            console.log(`${(inclusive.get(name) / 1000 / frames).toFixed(3).padStart(8)} ms/frame incl ` +
                `${(self.get(name) / 1000 / frames).toFixed(3).padStart(8)} self ${String(counts.get(name)).padStart(6)}x  ${name}`);
        await tab.close();
    } finally {
        await engine.close();
        await server.close();
    }
}

main().catch(e => {
    console.error(e);
    process.exit(1);
});
