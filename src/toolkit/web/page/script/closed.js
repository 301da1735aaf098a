// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page once the program has ended: what took the window's place, and a
// way back to a fresh window. The program keeps nothing between loads, so a
// load of the page anew starts it exactly as it first started.

const CLOSED_NOTE = 'プログラムを終了しました。';
const START_AGAIN = 'もう一度はじめる';

export function showClosed(form) {
  const closed = document.createElement('div');
  closed.className = 'closed';
  const note = document.createElement('p');
  note.textContent = CLOSED_NOTE;
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'start-again';
  again.textContent = START_AGAIN;
  again.addEventListener('click', function () { location.reload(); });
  closed.appendChild(note);
  closed.appendChild(again);
  form.replaceWith(closed);
  // Quit held the focus, and it is gone with the window.
  again.focus({ preventScroll: true });
}
