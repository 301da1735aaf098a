// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One tab of headless Chromium showing the page at scale 1, used as a person
// would: the mouse at the layout's places, the keyboard, and screenshots.

import { decodePng } from './png.mjs';
import { BICYCLE, CONTROLS, FORM, LANE_LABEL_TOP, MOVER_HALF, ROAD_TOP, centre } from './layout.mjs';

export class Failure extends Error {}

export function expect(condition, message) {
    if (!condition)
        throw new Failure(message);
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

export class Tab {
    // url: the page; origin: where it may fetch from (null for file://).
    // viewport: the browser window's size in CSS pixels and its device-pixel ratio.
    static async open(browser, url, origin, viewport = { width: FORM.width, height: FORM.height, deviceScaleFactor: 1 }) {
        const page = await browser.newPage();
        const tab = new Tab(page, origin);
        await page.setViewport(viewport);
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForFunction(() => window.hirei?.ready === true, { timeout: 30000 });
        return tab;
    }

    constructor(page, origin) {
        this.page = page;
        this.errors = [];
        this.foreign = [];
        page.on('pageerror', error => this.errors.push(String(error)));
        page.on('console', message => {
            // The browser asks every server for an icon the page need not have.
            if (message.type() === 'error' && !message.location()?.url?.endsWith('/favicon.ico'))
                this.errors.push(message.text());
        });
        page.on('request', request => {
            const url = request.url();
            const own = origin ? url.startsWith(origin + '/') : url.startsWith('file:');
            if (!own && !/^(data|blob):/.test(url))
                this.foreign.push(url);
        });
    }

    async close() {
        await this.page.close();
    }

    // Faults the page showed on the way: script errors and fetches from elsewhere.
    checkClean() {
        expect(this.errors.length === 0, 'the page reported errors: ' + this.errors.join(' | '));
        expect(this.foreign.length === 0, 'the page fetched from outside its folder: ' + this.foreign.join(' '));
    }

    async png() {
        return Buffer.from(await this.page.screenshot({ type: 'png' }));
    }

    async shot() {
        return decodePng(await this.png());
    }

    async state() {
        return this.page.evaluate(() => window.hirei.state());
    }

    async waitState(what, test, timeout = 30000, polling = 5) {
        try {
            await this.page.waitForFunction(test, { timeout, polling });
        } catch (error) {
            throw new Failure(`timed out after ${timeout / 1000} s waiting until ${what}; state ${JSON.stringify(await this.state())}`);
        }
    }

    // A click at the centre of a control's place in the layout.
    async click(name) {
        const [x, y] = centre(name);
        await this.page.mouse.click(x, y);
    }

    async value(id) {
        return this.page.$eval('#' + id, element => element.value);
    }

    async checked(id) {
        return this.page.$eval('#' + id, element => element.checked);
    }

    async disabled(id) {
        return this.page.$eval('#' + id, element => element.disabled);
    }

    // Selects what the speed box holds and types text over it.
    async typeSpeed(text) {
        const [left, top, , height] = CONTROLS.Combo1;
        await this.page.mouse.click(left + 8, top + Math.floor(height / 2));
        await this.page.keyboard.down('Control');
        await this.page.keyboard.press('KeyA');
        await this.page.keyboard.up('Control');
        await this.page.keyboard.type(text);
        const now = await this.value('Combo1');
        expect(now === text, `the speed box holds ${JSON.stringify(now)} after typing ${JSON.stringify(text)}`);
    }

    async tick(names) {
        for (const name of names) {
            await this.click(name);
            expect(await this.checked(name), `${name} is not ticked after a click at its place`);
        }
    }

    // The bicycle's top as the screen shows it, from a screenshot.
    async bicycleTop() {
        return moverTop(await this.shot(), BICYCLE);
    }

    // Waits until the bicycle stands at top, failing if it goes past without stopping.
    async bicycleReaches(top, timeout = 30000) {
        const deadline = Date.now() + timeout;
        const seen = [];
        for (;;) {
            const now = await this.bicycleTop();
            seen.push(now);
            if (now === top)
                return;
            // It moves up the screen, to smaller tops: short of the mark and then beyond it, it did not stop.
            const short = seen.findIndex(t => t !== null && t > top);
            if (short >= 0 && seen.slice(short).some(t => t !== null && t < top))
                throw new Failure(`the bicycle went past top ${top} without stopping there (seen ${seen.slice(-5)})`);
            if (Date.now() > deadline)
                throw new Failure(`the bicycle did not reach top ${top} within ${timeout / 1000} s; last seen at ${now}`);
            await sleep(20);
        }
    }

    async bicycleStays(top, what, ms = 1500) {
        await sleep(ms);
        const now = await this.bicycleTop();
        expect(now === top, `${what}: the bicycle's top moved from ${top} to ${now} within ${ms} ms`);
    }
}

// The top of a mover's box, from the run of its fill colour down its centre column.
export function moverTop(picture, mover) {
    const rows = [];
    for (let y = ROAD_TOP; y < LANE_LABEL_TOP; ++y)
        if (picture.hex(mover.x, y) === mover.fill)
            rows.push(y);
    if (rows.length === 0)
        return null;
    return Math.floor((rows[0] + rows[rows.length - 1]) / 2) - MOVER_HALF;
}
