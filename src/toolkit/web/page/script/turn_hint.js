// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Upright on a device that turns (a phone, a tablet), the window fills the
// screen's width and leaves room beneath it: a line there says that turned,
// the device shows the window larger.

const TURN_HINT = '端末を横にすると大きく表示されます';
// The line's height with room above and below it, in CSS pixels.
const LEAST_ROOM = 40;

let hint = null;

// view: [width, height] of what the window is fitted to; bottom: where the
// window ends in it; scale: the window's, and turned: what it would be in
// the view turned.
export function placeTurnHint(view, bottom, scale, turned) {
  const room = view[1] - bottom;
  const shown = matchMedia('(pointer: coarse)').matches && turned > scale && room >= LEAST_ROOM;
  if (!shown) {
    if (hint) hint.hidden = true;
    return;
  }
  if (!hint) {
    hint = document.createElement('p');
    hint.className = 'turn-hint';
    hint.textContent = TURN_HINT;
    document.body.appendChild(hint);
  }
  hint.hidden = false;
  hint.style.top = bottom + 'px';
  hint.style.height = room + 'px';
}

export function hideTurnHint() {
  if (hint) hint.hidden = true;
}
