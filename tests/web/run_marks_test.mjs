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
import { CHECK_BOXES } from './layout.mjs';
import { TABLE, judgeRunMarks } from './run_marks.mjs';

// Runs the run to its end with every box ticked, pressing Next whenever a
// manual run waits for it, and judges the picture.
const endPicture = run => async (tab, { out, engine }) => {
    await tab.typeSpeed('01');
    await tab.tick(CHECK_BOXES);
    await tab.click(run);
    for (;;) {
        const s = await tab.state();
        if (s.depth === 0 && s.i === 101)
            break;
        if (s.nextFlag === 0 && !await tab.disabled('Command6'))
            await tab.click('Command6');
        await sleep(20);
    }
    const png = await tab.png();
    writeFileSync(join(out, `run-marks-${engine}-${run}.png`), png);
    judgeRunMarks(await tab.shot(), run);
};

await runScenarios(TABLE.runs.all.map(run => [`the end picture of ${run}`, endPicture(run)]));
