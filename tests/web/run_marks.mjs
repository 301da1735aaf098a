// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the marks each run leaves at its end, every box ticked
// (tests/support/run_marks.json, which the desktop's test_run_marks judges
// too), judged in a screenshot of the page.

import { readFileSync } from 'node:fs';

import { Failure } from './browser.mjs';
import { G } from './layout.mjs';

export const TABLE = JSON.parse(readFileSync(new URL('../support/run_marks.json', import.meta.url), 'utf8'));

const judgedIn = (runs, run) => (TABLE.runs[runs] ?? [runs]).includes(run);
const place = (mark, x, y) => (mark.in === 'gamen' ? G(x, y) : [x, y]);
const dark = ([r, g, b]) => (r * 11 + g * 16 + b * 5) / 32 < 100;

// How far a point lies from the line through a and b.
const distanceToLine = ([x, y], [ax, ay], [bx, by]) =>
    Math.abs((by - ay) * (x - ax) - (bx - ax) * (y - ay)) / Math.hypot(bx - ax, by - ay);

// at: the device pixel of the picture that shows a layout pixel of the form.
// view: where the form lies in the picture and at what scale, for a scaled
// window: the dots are then judged at every device pixel, by its centre.
export function judgeRunMarks(picture, run, at = (x, y) => [x, y], view = { left: 0, top: 0, scale: 1 }) {
    const wrong = [];
    let judged = 0;
    for (const mark of TABLE.points.filter(m => judgedIn(m.runs, run))) {
        ++judged;
        // A point, or every pixel of a box from its top-left to its bottom-right pixel.
        const [x0, y0, x1, y1] = mark.box ?? [...mark.at, ...mark.at];
        const [left, top] = place(mark, x0, y0), [right, bottom] = place(mark, x1, y1);
        const off = [];
        for (let y = top; y <= bottom; ++y)
            for (let x = left; x <= right; ++x) {
                const seen = picture.hex(...at(x, y)).toUpperCase();
                if ('colour' in mark ? seen !== mark.colour.toUpperCase() : seen === mark.not.toUpperCase())
                    off.push(`(${x}, ${y}) ${seen}`);
            }
        if (off.length)
            wrong.push(`${mark.what}: ${'colour' in mark ? `not ${mark.colour}` : mark.not} at ${off.slice(0, 4).join(', ')}`);
    }
    for (const trail of (TABLE.trails ?? []).filter(m => judgedIn(m.runs, run))) {
        ++judged;
        // gamen's client area starts on a whole device pixel, as the page places it.
        const origin = place(trail, 0, 0);
        const a = trail.from, b = trail.to, reach = trail.reach, k = view.scale;
        const spared = (x, y) => (trail.except ?? []).some(([l, t, r, bt]) => x >= l && x < r + 1 && y >= t && y < bt + 1);
        const off = [];
        const device = v => Math.floor(v * k);
        const [top, bottom] = [Math.min(a[1], b[1]) - reach - 2, Math.max(a[1], b[1]) + reach + 2];
        for (let dy = device(top); dy < device(bottom); ++dy)
            for (let dx = device(Math.floor(a[0])); dx < device(Math.floor(b[0])); ++dx) {
                const p = [(dx + 0.5) / k, (dy + 0.5) / k];
                if (spared(...p))
                    continue;
                const d = distanceToLine(p, a, b);
                const px = [view.left + Math.round(origin[0] * k) + dx, view.top + Math.round(origin[1] * k) + dy];
                const inked = picture.hex(...px).toUpperCase() === trail.colour.toUpperCase();
                if ((d <= reach - 0.5 && !inked) || (d >= reach + 0.1 && d < reach + 1.1 && inked))
                    off.push(`(${p[0].toFixed(2)}, ${p[1].toFixed(2)})`);
            }
        if (off.length)
            wrong.push(`${trail.what}: ${off.length} pixels off, ${off.slice(0, 4).join(', ')}`);
    }
    for (const mark of TABLE.inks.filter(m => judgedIn(m.runs, run))) {
        ++judged;
        const [left, top] = place(mark, mark.within[0], mark.within[1]);
        const [width, height] = mark.within.slice(2);
        const offset = mark.in === 'gamen' ? G(0, 0)[0] : 0;
        const columns = [];
        for (let x = left; x < left + width; ++x)
            for (let y = top; y < top + height; ++y)
                if (dark(picture.at(...at(x, y)))) {
                    columns.push(x - offset);
                    break;
                }
        const [first, last] = [columns[0], columns[columns.length - 1]];
        if (!columns.length || first < mark.firstInk[0] || first > mark.firstInk[1] ||
            last < mark.lastInk[0] || last > mark.lastInk[1])
            wrong.push(`${mark.what}: ink from column ${first} to ${last}`);
    }
    if (judged === 0)
        throw new Failure(`the table judges nothing in ${run}`);
    if (wrong.length)
        throw new Failure(`${wrong.length} of ${judged} marks wrong after ${run}:\n    ` + wrong.join('\n    '));
}
