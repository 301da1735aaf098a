// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One view of the page in any of the engines (engines.mjs), used as a person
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
    // engine: from engines.mjs; url: the page; origin: where it may fetch from
    // (null for file://); viewport: the browser's viewport in CSS pixels and
    // its device-pixel ratio.
    // ready: what in the page tells that it has started (the test build's hooks by default).
    static async open(engine, url, origin, viewport = { width: FORM.width, height: FORM.height, deviceScaleFactor: 1 },
        ready = () => window.hirei?.ready === true) {
        const view = await engine.open(url, viewport);
        const tab = new Tab(view, origin);
        try {
            await view.waitFor(ready, 30000, 20);
        } catch {
            const { errors } = await view.problems().catch(() => ({ errors: [] }));
            await view.close();
            throw new Failure(`the page did not get ready within 30 s in ${engine.name}` +
                (errors.length ? ': ' + errors.join(' | ') : ''));
        }
        return tab;
    }

    constructor(view, origin) {
        this.view = view;
        this.engine = view.engine.name;
        this.origin = origin;
        // Where a layout point shows in the viewport, in CSS pixels: the same
        // point at one pixel a pixel, until a check that scales the window says otherwise.
        this.toView = (x, y) => [x, y];
    }

    evaluate(fn, ...args) {
        return this.view.evaluate(fn, ...args);
    }

    // A left click at a viewport point, or at the centre of the element a selector names.
    async clickAt(x, y) {
        await this.view.click(x, y);
    }

    async clickElement(selector) {
        const rect = await this.evaluate(selector => {
            const r = document.querySelector(selector)?.getBoundingClientRect();
            return r && [r.left + r.width / 2, r.top + r.height / 2];
        }, selector);
        expect(rect, `no ${selector} to click`);
        await this.view.click(Math.floor(rect[0]), Math.floor(rect[1]));
    }

    // A key by its code name ('Tab', 'KeyA'), with modifiers held ('Control').
    press(key, modifiers = []) {
        return this.view.press(key, modifiers);
    }

    type(text) {
        return this.view.type(text);
    }

    async close() {
        await this.view.close();
    }

    // Faults the page showed on the way: script errors and fetches from elsewhere.
    async checkClean() {
        const { errors, requests } = await this.view.problems();
        // The browser asks every server for an icon the page need not have.
        const faults = errors.filter(e => !/favicon\.ico/.test(e));
        const own = url => this.origin ? url.startsWith(this.origin + '/') : url.startsWith('file:');
        const foreign = requests.filter(url => !own(url) && !/^(data|blob|about):/.test(url));
        expect(faults.length === 0, 'the page reported errors: ' + faults.join(' | '));
        expect(foreign.length === 0, 'the page fetched from outside its folder: ' + foreign.join(' '));
    }

    // What the screen shows once the page's latest changes have reached it:
    // the browser has run two display frames since they were made. WebKit's
    // screenshot otherwise may show the frame before the last.
    async png() {
        await this.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))));
        return this.view.screenshot();
    }

    async shot() {
        return decodePng(await this.png());
    }

    async state() {
        return this.evaluate(() => window.hirei.state());
    }

    async waitState(what, test, timeout = 30000, polling = 5) {
        try {
            await this.view.waitFor(test, timeout, polling);
        } catch (error) {
            const state = await this.evaluate(() => window.hirei?.state() ?? 'not shown by this build').catch(e => String(e));
            const why = error?.name === 'TimeoutError' ? `timed out after ${timeout / 1000} s`
                : `the driver failed (${error?.name}: ${error?.message})`;
            throw new Failure(`${why} waiting until ${what}; state ${JSON.stringify(state)}`);
        }
    }

    // A click at the centre of a control's place in the layout.
    async click(name) {
        const [x, y] = this.toView(...centre(name));
        await this.view.click(x, y);
    }

    async property(id, name) {
        return this.evaluate((id, name) => {
            const element = document.getElementById(id);
            if (!element)
                throw new Error(`no #${id}`);
            return element[name];
        }, id, name);
    }

    value(id) {
        return this.property(id, 'value');
    }

    checked(id) {
        return this.property(id, 'checked');
    }

    disabled(id) {
        return this.property(id, 'disabled');
    }

    // Selects what the speed box holds and types text over it.
    async typeSpeed(text) {
        const [left, top, , height] = CONTROLS.Combo1;
        await this.view.click(...this.toView(left + 8, top + Math.floor(height / 2)));
        await this.press('KeyA', ['Control']);
        await this.type(text);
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
