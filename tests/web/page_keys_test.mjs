// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A presenter's remote on the page: at a stop PageDown and → go on as Next
// does, wherever the focus is but in a text field; elsewhere they do nothing
// new. The scenarios are tests/support/page_keys.json, which the desktop's
// test_page_keys judges too.
//
// usage: node page_keys_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   (harness.mjs tells more)

import { readFileSync } from 'node:fs';

import { expect, sleep } from './browser.mjs';
import { runScenarios } from './harness.mjs';
import { FAR_END_TOP, FIVE_MINUTES, HOME_TOP } from './layout.mjs';

const TABLE = JSON.parse(readFileSync(new URL('../support/page_keys.json', import.meta.url), 'utf8'));
const FIRST_STOP = HOME_TOP - FIVE_MINUTES;

// The focus on the named control, or on none: the page itself then takes the keys.
function focus(name) {
    if (!name) {
        document.activeElement?.blur();
        return document.activeElement === document.body;
    }
    const el = document.getElementById(name);
    el.focus({ preventScroll: true });
    return document.activeElement === el;
}

// What the keys must leave as it was, besides the run (and the time
// readout, where the run goes on).
const controls = withTime => JSON.stringify(['Check1', 'Check5', 'Combo1', ...(withTime ? ['Text1'] : [])].map(id => {
    const el = document.getElementById(id);
    return el.type === 'checkbox' ? el.checked : el.value;
}));

async function atStop(tab, i) {
    await tab.waitState(`the run waits at i = ${i}`, new Function(`const s = window.hirei.state();
        return s.i === ${i} && s.nextFlag === 0 && !document.getElementById('Command6').disabled &&
            document.querySelector('[aria-live]').textContent !== '';`));
}

const keyed = scenario => async tab => {
    await tab.typeSpeed('01');
    await tab.click('Command4');
    if (scenario.after) {
        for (let stop = FIRST_STOP; stop > FAR_END_TOP; stop -= FIVE_MINUTES) {
            await atStop(tab, stop);
            await tab.click('Command6');
        }
        await tab.waitState('the run has ended', () => window.hirei.state().depth === 0);
    } else {
        await atStop(tab, FIRST_STOP);
    }
    expect(await tab.evaluate(focus, scenario.focus), `${scenario.focus || 'nothing'} does not hold the focus`);
    const before = await tab.evaluate(controls, !scenario.goesOn);
    await tab.press(scenario.key);
    if (scenario.goesOn) {
        await tab.waitState('the run goes on past its stop', new Function(`return window.hirei.state().i < ${FIRST_STOP};`),
            5000);
    } else {
        await sleep(600);
        const s = await tab.state();
        const waiting = scenario.after ? s.i === FAR_END_TOP - 1 : s.i === FIRST_STOP;
        expect(waiting && s.nextFlag === 0, `after ${scenario.key} the state is ${JSON.stringify(s)}`);
    }
    const now = await tab.evaluate(controls, !scenario.goesOn);
    expect(now === before, `the controls changed from ${before} to ${now}`);
};

await runScenarios(TABLE.scenarios.map(s => [s.what, keyed(s)]));
