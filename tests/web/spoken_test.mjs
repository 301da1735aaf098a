// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of a run on the page: its polite live region
// says each stop while the run waits there and the run's end, in the words
// of the table the desktop's tests judge too (tests/support/spoken_texts.json).
// In Chromium the region is judged in the browser's accessibility tree as
// well; elsewhere by its DOM.
//
// usage: node spoken_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   (harness.mjs tells more)

import { readFileSync } from 'node:fs';

import { expect, sleep } from './browser.mjs';
import { runScenarios } from './harness.mjs';
import { FAR_END_TOP, FIVE_MINUTES, HOME_TOP } from './layout.mjs';

const TABLE = JSON.parse(readFileSync(new URL('../support/spoken_texts.json', import.meta.url), 'utf8'));
const STOP_END = '次を押すと進みます';

// Every text the live region comes to hold, with what the program's state was then.
function listen() {
    const region = document.querySelector('[aria-live]');
    const said = window.hireiSaid = [];
    new MutationObserver(() => {
        const s = window.hirei.state();
        said.push({ text: region.textContent, i: s.i, nextFlag: s.nextFlag,
            nextEnabled: !document.getElementById('Command6').disabled });
    }).observe(region, { childList: true, characterData: true, subtree: true });
}

// The live region as a screen reader finds it: polite, read whole, in the
// accessibility tree (not hidden from it), and taking no room on the screen.
async function judgeRegion(tab) {
    const region = await tab.evaluate(() => {
        const r = document.querySelector('[aria-live]');
        if (!r)
            return null;
        const style = getComputedStyle(r), box = r.getBoundingClientRect();
        return { role: r.getAttribute('role'), live: r.getAttribute('aria-live'), atomic: r.getAttribute('aria-atomic'),
            shown: style.display !== 'none' && style.visibility === 'visible' && !r.closest('[aria-hidden="true"], [hidden]'),
            area: box.width * box.height, text: r.textContent };
    });
    expect(region, 'the page has no live region');
    expect(region.role === 'status' && region.live === 'polite' && region.atomic === 'true',
        `the live region is role=${region.role} aria-live=${region.live} aria-atomic=${region.atomic}`);
    expect(region.shown, 'the live region is hidden from screen readers');
    expect(region.area <= 1, `the live region takes ${region.area} square pixels of the screen`);
    return region;
}

// Chromium's accessibility tree: a polite status whose text is the one said.
async function judgeTree(tab, text) {
    const client = await tab.view.cdp();
    if (!client)
        return;
    try {
        await client.send('DOM.enable');
        await client.send('Accessibility.enable');
        const { root } = await client.send('DOM.getDocument');
        const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector: '[aria-live]' });
        const { nodes } = await client.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: true });
        const status = nodes.find(n => n.role?.value === 'status');
        expect(status && !status.ignored, 'no status in the accessibility tree');
        const live = status.properties?.find(p => p.name === 'live')?.value.value;
        expect(live === 'polite', `the status is live ${live}, not polite`);
        const { nodes: all } = await client.send('Accessibility.getFullAXTree');
        const byId = new Map(all.map(n => [n.nodeId, n]));
        const inside = id => {
            const n = byId.get(id);
            return n ? [n.name?.value ?? '', ...(n.childIds ?? []).flatMap(inside)] : [];
        };
        const heard = [...new Set((status.childIds ?? []).flatMap(inside).filter(Boolean))];
        expect(heard.includes(text), `the status holds ${JSON.stringify(heard)} in the tree, not ${text}`);
    } finally {
        await client.detach();
    }
}

// Waits until the page has said `count` texts.
async function saidBy(tab, count, text, timeout = 30000) {
    const deadline = Date.now() + timeout;
    while (await tab.evaluate(() => window.hireiSaid.length) < count) {
        expect(Date.now() < deadline, `the page did not say ${text} within ${timeout / 1000} s; ` +
            `state ${JSON.stringify(await tab.state())}`);
        await sleep(5);
    }
}

const heardAsSaid = scenario => async tab => {
    expect((await judgeRegion(tab)).text === '', 'the live region says something before any run');
    await tab.evaluate(listen);
    await tab.typeSpeed('01');
    await tab.tick(scenario.ticked);
    await tab.click(scenario.run);
    const presses = scenario.atStop ?? {};
    let stops = 0;
    for (const [k, text] of scenario.said.entries()) {
        await saidBy(tab, k + 1, text);
        const said = await tab.evaluate(k => window.hireiSaid[k], k);
        expect(said.text === text, `said ${JSON.stringify(said.text)}, not ${JSON.stringify(text)}`);
        if (text.endsWith(STOP_END)) {
            ++stops;
            expect(said.i === HOME_TOP - FIVE_MINUTES * stops && said.nextFlag === 0 && said.nextEnabled,
                `${text} said at ${JSON.stringify(said)}, not while the run waits at stop ${stops}`);
            await judgeRegion(tab);
            if (k === 0)
                await judgeTree(tab, text);
            await tab.click(presses[String(stops)] ?? 'Command6');
        } else {
            expect(said.i === FAR_END_TOP - 1, `${text} said at ${JSON.stringify(said)}, not at the run's end`);
            await judgeTree(tab, text);
        }
    }
    await tab.waitState('the run has ended', () => window.hirei.state().depth === 0);
    const all = await tab.evaluate(() => window.hireiSaid.map(s => s.text));
    expect(all.length === scenario.said.length, `said more than the table: ${all.slice(scenario.said.length).join(' | ')}`);
};

await runScenarios(TABLE.scenarios.map(s => [s.what, heardAsSaid(s)]));
