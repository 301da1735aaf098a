// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a table of page scenarios in one engine, each on a freshly loaded page,
// and prints a line for each and "N passed, N failed" at the end.
//
// A test file calls runScenarios(SCENARIOS, report) as its whole main, and is
// run as
//   node FILE.mjs ENGINE PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
// ENGINE: chromium, firefox or webkit; NPM_FOLDER holds node_modules with
// puppeteer-core and selenium-webdriver; screenshots go to OUTPUT_FOLDER.
// HIREI_WEB_ONLY=REGEX in the environment runs only the scenarios whose names
// match, HIREI_WEB_EXCEPT=REGEX all but those whose names match (each left
// out is named in the output).
//
// PAGE_FOLDER is the test build (build-web/page-test); the shipped page is the
// folder "page" beside it, where there is one.
//
// A scenario is [name, check, from]: from 'file' opens the page from its
// folder, otherwise from a local web server. check(tab, run) gets the tab and
//   run.engine   the engine's name
//   run.out      the output folder
//   run.page     the page folder
//   run.figures  an object for figures that report(figures, engine) prints at the end
//   run.open(viewport)  another tab on the same page, which the check closes
//   run.shipped  { folder, origin, open(viewport, ready) } for the shipped page
//                on a server of its own, or null where there is none
// A check that throws engines.mjs's Unsupported (as opening a tab with mobile
// emulation does outside Chromium) is skipped in that engine with the reason.

import { existsSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { Failure, Tab } from './browser.mjs';
import { Unsupported, launch, missing } from './engines.mjs';
import { serve } from './static_server.mjs';

export const SKIPPED = 77;

export async function runScenarios(scenarios, report = () => {}) {
    const [engineName, ...folders] = process.argv.slice(2);
    const [pageFolder, outFolder, npmFolder] = folders.map(p => p && resolve(p));
    if (!npmFolder) {
        console.error('usage: node TEST.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER');
        process.exit(2);
    }
    const reason = missing(engineName);
    if (reason) {
        console.log(`skipped: ${reason}`);
        process.exit(SKIPPED);
    }
    let code = 1;
    try {
        code = await runAll(scenarios, report, engineName, pageFolder, outFolder, npmFolder);
    } catch (error) {
        console.error(error);
    }
    process.exit(code);
}

async function runAll(scenarios, report, engineName, pageFolder, outFolder, npmFolder) {
    const server = await serve(pageFolder);
    const shippedFolder = join(dirname(pageFolder), 'page');
    const shippedServer = shippedFolder !== pageFolder && existsSync(join(shippedFolder, 'index.html'))
        ? await serve(shippedFolder) : null;
    const engine = await launch(engineName, npmFolder);
    console.log(`engine: ${engineName}, ${await engine.version}`);
    const figures = {};
    let passed = 0, failed = 0, skipped = 0;
    try {
        const only = new RegExp(process.env.HIREI_WEB_ONLY ?? '');
        const except = process.env.HIREI_WEB_EXCEPT ? new RegExp(process.env.HIREI_WEB_EXCEPT) : null;
        for (const [name] of scenarios.filter(s => except?.test(s[0])))
            console.log(`left out by HIREI_WEB_EXCEPT: ${name}`);
        for (const [name, check, from] of scenarios.filter(s => only.test(s[0]) && !except?.test(s[0]))) {
            const url = from === 'file' ? pathToFileURL(join(pageFolder, 'index.html')).href : server.origin + '/index.html';
            const origin = from === 'file' ? null : server.origin;
            const run = {
                engine: engineName, out: outFolder, page: pageFolder, figures,
                open: viewport => Tab.open(engine, url, origin, viewport),
                shipped: shippedServer && {
                    folder: shippedFolder, origin: shippedServer.origin,
                    open: (viewport, ready) => Tab.open(engine, shippedServer.origin + '/index.html',
                        shippedServer.origin, viewport, ready),
                },
            };
            const started = Date.now();
            let tab = null;
            try {
                tab = await Tab.open(engine, url, origin);
                await check(tab, run);
                await tab.checkClean();
                console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
                ++passed;
            } catch (error) {
                if (error instanceof Unsupported) {
                    console.log(`SKIP ${name}: ${error.message}`);
                    ++skipped;
                    continue;
                }
                ++failed;
                // A fault of the page reads as its message; one of this script's own shows where.
                const own = error instanceof TypeError || error instanceof ReferenceError || error instanceof SyntaxError;
                // One of the driver's own errors is named, as its message may say nothing.
                const named = error instanceof Failure || own ? '' : `${error.name}: `;
                console.log(`FAIL ${name}: ${named}${own ? error.stack : error.message}`);
                for (const line of tab?.view.browserFaults?.() ?? [])
                    console.log(`    the browser: ${line}`);
                if (tab) {
                    const shot = join(outFolder, `failure-${engineName}-${scenarios.findIndex(s => s[0] === name) + 1}.png`);
                    try {
                        writeFileSync(shot, await tab.png());
                        console.log(`    screenshot: ${shot}`);
                    } catch { /* the page may be gone */ }
                }
            } finally {
                await tab?.close().catch(() => {});
            }
        }
    } finally {
        await engine.close();
        await server.close();
        await shippedServer?.close();
    }
    const asked = server.missing.filter(p => p !== '/favicon.ico');
    if (asked.length) {
        console.log(`FAIL the page asked for files its folder does not hold: ${asked.join(' ')}`);
        ++failed;
    }
    report(figures, engineName);
    console.log(`${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
    // Nothing this engine can run: skipped as a whole.
    if (passed === 0 && failed === 0 && skipped > 0)
        return SKIPPED;
    return failed === 0 ? 0 : 1;
}
