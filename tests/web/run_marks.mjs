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

// at: the device pixel of the picture that shows a layout pixel of the form.
export function judgeRunMarks(picture, run, at = (x, y) => [x, y]) {
    const wrong = [];
    let judged = 0;
    for (const mark of TABLE.points.filter(m => judgedIn(m.runs, run))) {
        ++judged;
        const [x, y] = place(mark, ...mark.at);
        const seen = picture.hex(...at(x, y)).toUpperCase();
        if ('colour' in mark ? seen !== mark.colour.toUpperCase() : seen === mark.not.toUpperCase())
            wrong.push(`${mark.what} at (${x}, ${y}): ${seen}` +
                ('colour' in mark ? `, not ${mark.colour}` : ', which it must not be'));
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
