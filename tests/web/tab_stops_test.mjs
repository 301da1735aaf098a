// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A full round of Tab on the page: the layout's order, passing over the
// labels parked out of sight. The scenarios are tests/support/tab_stops.json,
// which the desktop's test_tab_stops judges too.
//
// usage: node tab_stops_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   (harness.mjs tells more)

import { readFileSync } from 'node:fs';

import { expect } from './browser.mjs';
import { runScenarios } from './harness.mjs';

const TABLE = JSON.parse(readFileSync(new URL('../support/tab_stops.json', import.meta.url), 'utf8'));

const fullRound = scenario => async tab => {
    const focused = () => tab.evaluate(() => document.activeElement?.id ?? '');
    if (scenario.before !== 'reset') {
        await tab.typeSpeed('01');
        await tab.tick(scenario.ticked);
        await tab.click(scenario.before);
        await tab.waitState('the run has ended', () => window.hirei.state().depth === 0 && window.hirei.state().i === 101);
        if (scenario.thenReset) {
            await tab.click('Command3');
            await tab.waitState('the reset is done', () => window.hirei.state().i === 7);
        }
        // Where the window opens with it.
        await tab.evaluate(() => document.getElementById('gamen').focus({ preventScroll: true }));
    }
    expect(await focused() === 'gamen', `${await focused()} holds the focus, not gamen`);
    const seen = [];
    for (let k = 0; k < scenario.round.length; ++k) {
        await tab.press('Tab');
        seen.push(await focused());
    }
    expect(seen.join() === scenario.round.join(), `Tab order ${seen.join(' ')}\n    not ${scenario.round.join(' ')}`);
};

await runScenarios(TABLE.scenarios.map(s => [s.what, fullRound(s)]));
