// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's status line: a polite live region, read out by a screen
// reader whenever the program says something, and shown nowhere on the screen.

let line = null;

export function makeStatus() {
  line = document.createElement('p');
  line.id = 'status';
  line.className = 'status';
  line.setAttribute('role', 'status');
  line.setAttribute('aria-live', 'polite');
  line.setAttribute('aria-atomic', 'true');
  document.body.appendChild(line);
}

// A new text node each time, so that the same words said again are read again.
export function say(text) { line.textContent = text; }
