// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the eye sees, point by point: colours at the layout's pixels of the
// form's client area. An entry is [what, [x, y], colour] or [what, [x, y], { not: colour }].

import { CHECK_BOXES, COLOURS as C, CONTROLS, G } from './layout.mjs';
import { Failure } from './browser.mjs';

const not = colour => ({ not: colour });

// Right after start-up and after every reset.
export const RESET_PICTURE = [
    ['form background', [5, 449], C.green],
    ['title label', [10, 10], C.blue],
    ['road', [250, 200], C.road],
    ['road just below the picture', [250, 103], C.road],
    ['picture over the top of the road', [300, 90], not(C.road)],
    ['start line on the road', [228, 380], C.red],
    ['start line takes in its end point at x = 344', [344, 380], C.red],
    ['nothing past the start line\'s end point', [345, 380], C.green],
    ['bicycle over the start line', [249, 381], C.yellow],
    ['bicycle at its centre', [249, 394], C.yellow],
    ['walker at its centre', [313, 394], C.cyan],
    ['bicycle lane label', [217, 417], C.yellow],
    ['walker lane label', [289, 417], C.cyan],
    ['bicycle key beside Check1', [132, 312], C.olive],
    ['walker key beside Check1', [132, 328], C.blue],
    ['gamen border left of its origin', [393, 200], not(C.paper)],
    ['gamen border above its origin', [500, 57], not(C.paper)],
    ['gamen origin (394, 58)', [394, 58], C.paper],
    ['gamen client area, left column', [394, 200], C.paper],
    ['gamen client area, top row', [500, 58], C.paper],
    ['gamen client area, right column', [758, 300], C.paper],
    ['gamen border right of its client area', [759, 300], not(C.paper)],
    ['gamen client area, bottom row', [500, 438], C.paper],
    ['gamen border below its client area', [500, 439], not(C.paper)],
    ['paper of gamen', G(200, 200), C.paper],
    ['graph origin: the axes meet at gamen (50, 320)', G(50, 320), C.green],
    ['time axis', G(200, 320), C.green],
    ['time axis doubled', G(200, 321), C.green],
    ['nothing above the time axis', G(200, 318), C.paper],
    ['nothing below the doubled time axis', G(200, 322), C.paper],
    ['distance axis', G(50, 200), C.green],
    ['distance axis doubled', G(48, 200), C.green],
    ['nothing left of the doubled distance axis', G(47, 200), C.paper],
    ['nothing right of the distance axis', G(51, 200), C.paper],
    ['vertical rule at 30 minutes', G(188, 200), C.green],
    ['nothing right of the rule at 30 minutes', G(189, 200), C.paper],
    ['horizontal rule at 12 km runs on past 60 minutes', G(345, 44), C.green],
    ['horizontal rule at 6 km', G(300, 182), C.green],
    ['vertical rule runs up to 10', G(326, 12), C.green],
    ['no rule above 10', G(326, 5), C.paper],
    ['no rule past 350', G(354, 44), C.paper],
    ['parked guides cannot be seen', G(20, 379), C.paper],
    ['Command1 face', [36, 124], '#FFFF80'],
    ['Command2 face', [48, 172], '#80FFFF'],
    ['Initial screen face', [96, 60], '#80FF80'],
    ['Command4 face', [124, 124], C.yellow],
    ['Command5 face', [136, 172], C.cyan],
    ['Next face, disabled', [156, 220], '#FFC080'],
    // Each check box shows a box of 13 pixels, centred in its 17: a grey edge, a shaded top row, white inside.
    ...CHECK_BOXES.flatMap(name => {
        const [left, top] = CONTROLS[name];
        return [
            [`${name}: its box's left edge at +2`, [left + 2, top + 8], '#BCBCBC'],
            [`${name}: nothing left of its box`, [left + 1, top + 8], C.green],
            [`${name}: its box's right edge at +14`, [left + 14, top + 8], '#BCBCBC'],
            [`${name}: nothing right of its box`, [left + 15, top + 8], C.green],
            [`${name}: its box's top edge at +2`, [left + 8, top + 2], '#BCBCBC'],
            [`${name}: nothing above its box`, [left + 8, top + 1], C.green],
            [`${name}: the shaded row below the top edge`, [left + 8, top + 3], '#F2F2F2'],
            [`${name}: its box's bottom edge at +14`, [left + 8, top + 14], '#BCBCBC'],
            [`${name}: nothing below its box`, [left + 8, top + 15], C.green],
            [`${name}: white inside, no tick`, [left + 8, top + 8], C.white],
        ];
    }),
];

// Where texts begin and end, as the desktop puts them: [what, [x, y, width, height], ink expected, light ink].
// The labels on the form are white on green; the ideographic spaces between
// their characters are as wide as the face makes them.
export const RESET_TEXT_PLACES = [
    ['"0.0" in Text1 ends 7 pixels clear of the box\'s right edge', [634, 18, 7, 29], false],
    ['"0.0" in Text1 reaches x = 633', [631, 18, 3, 29], true],
    ['the speed box\'s "20" begins at x = 101', [97, 426, 4, 17], false],
    ['the speed box\'s "20" is there at x = 101', [101, 426, 2, 17], true],
    ['間 of "時　　間" begins at x = 66', [66, 377, 2, 18], true, true],
    ['two ideographic spaces between 時 and 間', [36, 377, 30, 18], false, true],
    ['置 of "位　　 置" begins at x = 67', [67, 312, 2, 17], true, true],
    ['nothing between 位 and 置', [34, 312, 33, 17], false, true],
    ['フ of "グ　ラ　フ" begins at x = 76', [76, 280, 2, 17], true, true],
    ['an ideographic space between ラ and フ', [60, 280, 16, 17], false, true],
];

// Ink of the grid's labels inside gamen: [what, [x, y, width, height] in gamen, ink expected].
export const GRID_LABELS = [
    ['" 0" stands at y = 315', [15, 318, 30, 22], true],
    ['nothing where 305 - 46k would put " 0"', [15, 289, 30, 24], false],
    ['two-digit labels start at x = 5', [5, 75, 12, 28], true],
    ['one-digit labels start at x = 15', [5, 121, 12, 28], false],
    ['"(km)"', [0, 0, 50, 27], true],
    ['"10  20  30  40  50 (分)"', [80, 325, 100, 28], true],
    ['label " 6"', [15, 167, 30, 26], true],
];

// place maps a layout point to the picture's pixel, for a window shown scaled.
export function checkPicture(picture, table, place = (x, y) => [x, y]) {
    const wrong = [];
    for (const [what, [x, y], expected] of table) {
        const seen = picture.hex(...place(x, y));
        if (typeof expected === 'string' ? seen !== expected : seen === expected.not)
            wrong.push(`${what} at (${x}, ${y}): ${seen}, ` +
                (typeof expected === 'string' ? `not ${expected}` : `which it must not be`));
    }
    if (wrong.length)
        throw new Failure(`${wrong.length} of ${table.length} points wrong:\n    ` + wrong.join('\n    '));
}

// The form's box on the screen in device pixels, [left, top, width, height]:
// how far its pixels reach across the page's backdrop through its middle.
export const BACKDROP = '#404040';
export function formBox(picture) {
    const across = (length, colourAt) => {
        let first = 0, last = length - 1;
        while (first < length && colourAt(first) === BACKDROP) ++first;
        while (last > first && colourAt(last) === BACKDROP) --last;
        return [first, last - first + 1];
    };
    const [left, width] = across(picture.width, x => picture.hex(x, Math.floor(picture.height / 2)));
    // Up and down from the middle: the room above and below may hold a line of text.
    const x = Math.floor(left + width / 2), middle = Math.floor(picture.height / 2);
    let top = middle, bottom = middle;
    while (top > 0 && picture.hex(x, top - 1) !== BACKDROP) --top;
    while (bottom < picture.height - 1 && picture.hex(x, bottom + 1) !== BACKDROP) ++bottom;
    return [left, top, width, bottom - top + 1];
}

// Engines place a glyph's outline at a fraction of a pixel in their own ways
// and smooth its edges differently, so a glyph's ink may reach a device pixel
// further or stop a pixel short. A rectangle that must hold ink is judged a
// device pixel larger all round, one that must hold none a pixel smaller.
export const GLYPH_SLACK = 1;

// True when some pixel of the rectangle is dark, as glyphs are; with light,
// when some pixel is nearly white, as the glyphs of the labels on green are.
// slack widens the rectangle by that many device pixels at each side (narrows it when negative).
export function hasInk(picture, [left, top, width, height], scale = 1, origin = [0, 0], light = false, slack = 0) {
    const x0 = Math.max(0, Math.round(origin[0] + scale * left) - slack), x1 = Math.min(picture.width, origin[0] + scale * (left + width) + slack);
    const y0 = Math.max(0, Math.round(origin[1] + scale * top) - slack), y1 = Math.min(picture.height, origin[1] + scale * (top + height) + slack);
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
            const [r, g, b] = picture.at(x, y);
            if (light ? Math.min(r, g, b) > 150 : (r * 11 + g * 16 + b * 5) / 32 < 100)
                return true;
        }
    return false;
}

const slackFor = ink => ink ? GLYPH_SLACK : -GLYPH_SLACK;

export function checkTextPlaces(picture, table = RESET_TEXT_PLACES) {
    const wrong = [];
    for (const [what, rect, ink, light] of table)
        if (hasInk(picture, rect, 1, [0, 0], light, slackFor(ink)) !== ink)
            wrong.push(`${what}: ${ink ? 'no ink' : 'ink'} in (${rect.join(', ')})`);
    if (wrong.length)
        throw new Failure('texts away from their places: ' + wrong.join('; '));
}

export function checkGridLabels(picture, scale = 1, origin = [0, 0]) {
    const wrong = [];
    for (const [what, [x, y, width, height], ink] of GRID_LABELS) {
        const [left, top] = G(x, y);
        if (hasInk(picture, [left, top, width, height], scale, origin, false, slackFor(ink)) !== ink)
            wrong.push(`${what}: ${ink ? 'no ink' : 'ink'} in gamen (${x}, ${y}, ${width} x ${height})`);
    }
    if (wrong.length)
        throw new Failure('grid labels: ' + wrong.join('; '));
}

// gamen's grid, from the device pixel at(x, y) of the form's layout pixel
// (100, 60) of gamen to that of (330, 300): the colours in it that are
// neither the paper's nor the rules' as [colour, pixels], and whether it
// holds the rules' at all.
export function gridColours(picture, at) {
    const colours = new Map();
    const [x0, y0] = at(...G(100, 60)), [x1, y1] = at(...G(330, 300));
    for (let y = y0; y <= y1; ++y)
        for (let x = x0; x <= x1; ++x)
            colours.set(picture.hex(x, y), (colours.get(picture.hex(x, y)) ?? 0) + 1);
    return { others: [...colours].filter(([c]) => c !== C.paper && c !== C.green), ruled: colours.has(C.green) };
}
