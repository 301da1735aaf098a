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

import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { expect } from './browser.mjs';
import { runScenarios } from './harness.mjs';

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

// ---- the scenarios in order ----

const SCENARIOS = [
    ['the shipped page: no test hooks, and a run', shippedWithoutHooks],
];

runScenarios(SCENARIOS);
