// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end picture of each of the four runs, every box ticked, against the
// table of the marks' places that the desktop's test_run_marks judges too
// (tests/support/run_marks.json).
//
// usage: node run_marks_test.mjs chromium|firefox|webkit PAGE_FOLDER OUTPUT_FOLDER NPM_FOLDER
//   (harness.mjs tells more)

import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { sleep } from './browser.mjs';
import { runScenarios } from './harness.mjs';
import { CHECK_BOXES, FAR_END_TOP, FIVE_MINUTES, FORM } from './layout.mjs';
import { formBox } from './pictures.mjs';
import { TABLE, judgeRunMarks } from './run_marks.mjs';

// The window scaled: by a screen of twice the pixel density, and to a
// projector's 1280 x 720 by 720 / 452, which is no whole number.
const SCALED = [
    ['at device-pixel ratio 2', { width: FORM.width, height: FORM.height, deviceScaleFactor: 2 }],
    ['on a projector\'s 1280 x 720', { width: 1280, height: 720, deviceScaleFactor: 1 }],
];

// Runs the run to its end with every box ticked, pressing Next whenever a
// manual run waits for it at a checkpoint (every five minutes short of the
// far end), and only then, so that each checkpoint still waits for it. Then
// it judges the picture; with a viewport, in a tab
// of that size, each layout pixel judged at its first and last device pixel
// where it covers whole ones, at the one of its middle otherwise.
const endPicture = (run, viewport) => async (first, { out, engine, open }) => {
    const tab = viewport ? await open(viewport) : first;
    try {
        await judgedRun(tab, run, out, engine, viewport);
    } finally {
        if (viewport)
            await tab.close();
    }
};

async function judgedRun(tab, run, out, engine, viewport) {
    let ats = [(x, y) => [x, y]], view;
    if (viewport) {
        const [left, top, , height] = formBox(await tab.shot()), scale = height / FORM.height;
        view = { left, top, scale };
        const within = part => (x, y) => [Math.floor(left + (x + part) * scale), Math.floor(top + (y + part) * scale)];
        ats = Number.isInteger(scale) ? [within(0), within(1 - 1 / scale)] : [within(0.5)];
        tab.toView = (x, y) => within(0.5)(x, y).map(v => Math.floor(v / viewport.deviceScaleFactor));
    }
    await tab.typeSpeed('01');
    await tab.tick(CHECK_BOXES);
    await tab.click(run);
    for (;;) {
        const s = await tab.state();
        if (s.depth === 0 && s.i === 101)
            break;
        const atCheckpoint = s.i > FAR_END_TOP && (s.i - FAR_END_TOP) % FIVE_MINUTES === 0;
        if (s.nextFlag === 0 && atCheckpoint && !await tab.disabled('Command6'))
            await tab.click('Command6');
        await sleep(20);
    }
    const png = await tab.png();
    writeFileSync(join(out, `run-marks-${engine}-${run}${viewport ? `-${viewport.width}x${viewport.deviceScaleFactor}` : ''}.png`), png);
    // WebKit's screenshot now and then still shows the frame of the step
    // before the last, every mark a pixel short: a picture that misses marks
    // is taken once more, and only what is still wrong then counts.
    for (let attempt = 1; ; ++attempt) {
        const picture = await tab.shot();
        try {
            for (const at of ats)
                judgeRunMarks(picture, run, at, view);
            return;
        } catch (e) {
            if (attempt === 2)
                throw e;
            await sleep(500);
        }
    }
}

await runScenarios([
    ...TABLE.runs.all.map(run => [`the end picture of ${run}`, endPicture(run)]),
    ...SCALED.flatMap(([what, viewport]) => TABLE.runs.all.map(run =>
        [`the end picture of ${run} ${what}`, endPicture(run, viewport)])),
]);
