// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the window shows where the focus is, as the desktop decides it:
// once Tab has moved it, until the mouse or a touch is used; and from the
// start, as the window opens with the focus in gamen. The style sheet draws
// the ring where the page carries the class "keyed". Each browser's own
// :focus-visible decides by rules of its own (a text box shows it at a
// click in one, a key in another's automation shows nothing).

export function showFocusFromKeyboard() {
  const root = document.documentElement;
  root.classList.add('keyed');
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Tab') root.classList.add('keyed');
  }, true);
  document.addEventListener('pointerdown', function () { root.classList.remove('keyed'); }, true);
}
