// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A presenter's remote: while a button holds them, PageDown and the right
// arrow click it wherever the focus is, except in a text box or the speed
// box, which keep them for the caret.

import { click } from './program.js';

let holder = -1;  // the button's number, -1 while none holds the keys

export function givePageKeys(id, on) { holder = on ? id : -1; }

function caretTakes(el) { return el instanceof HTMLInputElement && el.type === 'text'; }

window.addEventListener('keydown', function (e) {
  if (holder < 0 || (e.key !== 'PageDown' && e.key !== 'ArrowRight')) return;
  if (e.ctrlKey || e.altKey || e.metaKey || e.shiftKey || caretTakes(document.activeElement)) return;
  e.preventDefault();
  // As the button's own click does: the program ignores it where the button is disabled.
  click(holder);
}, true);
