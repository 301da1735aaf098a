// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page of the test build: the same page, and window.hirei for its tests
// to read the program's state through (the build exports _hirei_fact).

import { facts, stats } from './shared.js';

export * from './page.js';

window.hirei = Object.freeze({
  get ready() { return facts.ready; },
  get closed() { return facts.closed; },
  state() {
    if (!Module['calledRun']) return { i: 0, nextFlag: 0, depth: 0 };
    const fact = Module['_hirei_fact'];
    return { i: fact(0), nextFlag: fact(1), depth: fact(2) };
  },
  waitStats() { return Object.assign({}, stats); },
  // The most bytes that the coroutine frames of one run have taken, and
  // the bytes the program holds of its memory.
  runBytes() { return Module['calledRun'] ? Module['_hirei_fact'](3) : 0; },
  heldBytes() { return Module['calledRun'] ? Module['_hirei_fact'](4) : 0; },
});
