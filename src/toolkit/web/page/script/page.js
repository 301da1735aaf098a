// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's half of the browser's toolkit, and its one global (HireiPage):
// what the program calls through library.js. The page makes the window from
// the program's layout, paints its graphic items and the picture box's
// drawing, scales it to the browser's window, hands the user's clicks to the
// program at once, and wakes it when the counter reads what it asked for.

import { counter, stopEvents } from './events.js';
import { captionWidth, moveLine, moveShape, narrowCaption } from './items.js';
import { layout, show } from './layout.js';
import { addStroke, clearDrawing, placeText } from './frames.js';
import { advanceOf, metricsOf } from './painting.js';
import { FACE, css, facts, fontOf, page, versioned } from './shared.js';
import { cancelWake, returned, textOf, wakeAfter, writeText } from './program.js';
import { showClosed } from './closed.js';
import { keepVersions } from './versions.js';
import { hideTurnHint } from './turn_hint.js';
import { keepTabStopInSight } from './tab_stops.js';

// The page's face, loaded before the program starts.
const face = new FontFace(FACE, 'url(' + versioned('hirei-face.woff2') + ') format("woff2")');
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  addRunDependency('face');
  face.load().then(function () { document.fonts.add(face); }, function () {})
    .then(function () { removeRunDependency('face'); });
});
// What the program's start changed, shown once it has returned.
Module['postRun'] = [].concat(Module['postRun'] || [], returned);

// Installed and offline: the manifest makes the page an app, and the
// service worker keeps its files (versions.js). A page opened from its
// folder has neither: file:// has no service workers, and the browser may
// not read a manifest from there.
if (location.protocol !== 'file:') {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
}
keepVersions();

export { cancelWake, captionWidth, counter, layout, show, moveLine, moveShape, narrowCaption, wakeAfter };
export { say } from './status.js';
export { givePageKeys } from './page_keys.js';

export function setEnabled(id, enabled) { page.controls[id].disabled = !enabled; }
export function checked(id) { return page.controls[id].checked; }
export function setChecked(id, on) { page.controls[id].checked = on; }

export function value(id) { return textOf(page.controls[id]); }
export function setValue(id, text) { writeText(page.controls[id], text); }

export function place(id, left, top) {
  const el = page.controls[id];
  if (el.at[0] !== left || el.at[1] !== top) {
    placeText(el, left, top);
    keepTabStopInSight(el);
  }
}

export function canvasClear() { clearDrawing(); }

export function canvasLine(id, x1, y1, x2, y2, colour, width) {
  addStroke({ kind: 'line', x1: x1, y1: y1, x2: x2, y2: y2, colour: css(colour), width: width });
}

export function canvasCircle(id, cx, cy, radius, width, outline, filled, fill) {
  addStroke({ kind: 'circle', cx: cx, cy: cy, radius: radius, width: width, outline: css(outline),
    filled: filled, fill: css(fill) });
}

export function canvasText(id, x, y, text, fontPixels, colour) {
  const font = fontOf(fontPixels, false);
  const m = metricsOf(font);
  addStroke({ kind: 'text', x: x, y: y, text: text, font: font, colour: css(colour), advance: advanceOf(text, font) });
  return m.ascent + m.descent;
}

export function close() {
  facts.closed = true;
  stopEvents();
  hideTurnHint();
  showClosed(page.form.root);
}
