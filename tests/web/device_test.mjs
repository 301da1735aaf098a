// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as schools put it online and as pupils' devices show it: the
// shipped page without the test build's hooks, tablets' and phones' screens,
// the keyboard's focus, and the page installed and offline.
//
// usage: node device_test.mjs PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   PAGE_FOLDER is the test build (build-web/page-test); the shipped page is
//   the folder "page" beside it (build-web/page), built from the same sources.
//   HIREI_WEB_ONLY=REGEX in the environment runs only the scenarios whose names match.

import { createRequire } from 'node:module';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';

import { Tab, expect } from './browser.mjs';

const CHROMIUM = '/usr/bin/chromium';

const [testFolder, outFolder, npmFolder] = process.argv.slice(2).map(p => p && resolve(p));
if (!npmFolder) {
    console.error('usage: node device_test.mjs PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER');
    process.exit(2);
}
const shippedFolder = join(dirname(testFolder), 'page');
const puppeteer = createRequire(join(npmFolder, 'package.json'))('puppeteer-core');
const { serve } = await import('./static_server.mjs');

// The shipped page, opened and shown: no window.hirei to wait for.
async function openShipped(browser, origin, viewport = { width: 777, height: 452, deviceScaleFactor: 1 }) {
    const page = await browser.newPage();
    const tab = new Tab(page, origin);
    await page.setViewport(viewport);
    await page.goto(origin + '/index.html', { waitUntil: 'load' });
    // Shown, and the first control in the tab order (gamen) focused: the page is ready.
    await page.waitForFunction(() => document.activeElement?.id === 'gamen', { timeout: 30000 });
    return tab;
}

// ---- the scenarios ----

// The page a school puts online has none of the test build's hooks, and
// runs as the test build does.
async function shippedWithoutHooks(browser, servers, out) {
    const script = readFileSync(join(shippedFolder, 'hirei.js'), 'latin1');
    for (const hook of ['hirei_fact', 'window.hirei', 'waitStats'])
        expect(!script.includes(hook), `the shipped page's script holds "${hook}"`);
    expect(readFileSync(join(testFolder, 'hirei.js'), 'latin1').includes('hirei_fact'),
        'the test build\'s script does not hold "hirei_fact": the check above would pass on any script');
    const tab = await openShipped(browser, servers.shipped.origin);
    try {
        const seen = await tab.page.evaluate(() => ({ hooks: typeof window.hirei, fact: typeof Module._hirei_fact }));
        expect(seen.hooks === 'undefined' && seen.fact === 'undefined',
            `the shipped page shows window.hirei (${seen.hooks}) or Module._hirei_fact (${seen.fact})`);
        await tab.typeSpeed('01');
        await tab.click('Command1');
        await tab.page.waitForFunction(() => document.getElementById('Text1').value === ' 60.0', { timeout: 20000 });
        tab.checkClean();
    } finally {
        await tab.close();
    }
}

// ---- the harness ----

const SCENARIOS = [
    ['the shipped page: no test hooks, and a run', shippedWithoutHooks],
];

async function main() {
    const servers = { test: await serve(testFolder), shipped: await serve(shippedFolder) };
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
    });
    let passed = 0, failed = 0;
    try {
        const only = new RegExp(process.env.HIREI_WEB_ONLY ?? '');
        for (const [name, check] of SCENARIOS.filter(s => only.test(s[0]))) {
            const started = Date.now();
            try {
                await check(browser, servers, outFolder);
                console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
                ++passed;
            } catch (error) {
                ++failed;
                const own = error instanceof TypeError || error instanceof ReferenceError || error instanceof SyntaxError;
                console.log(`FAIL ${name}: ${own ? error.stack : error.message}`);
            }
        }
    } finally {
        await browser.close();
        for (const server of Object.values(servers))
            await server.close();
    }
    console.log(`${passed} passed, ${failed} failed`);
    return failed === 0 ? 0 : 1;
}

main().then(code => process.exit(code), error => {
    console.error(error);
    process.exit(1);
});
