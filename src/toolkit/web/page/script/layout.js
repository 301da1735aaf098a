// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a whole: made from the layout table the program hands over
// in one piece, scaled to the browser's window, shown once it is loaded.

import { makeButton, makeCheck, makeCombo, makePicture, makeText } from './controls.js';
import { makeImage, makeLabel, makeLine, makeShape } from './items.js';
import { placeNow, showNow } from './frames.js';
import { FACE, css, devicePixels, deviceScale, facts, fontOf, page, place, sizeCanvas } from './shared.js';
import { ItemLayer } from './item_layer.js';
import { placeTurnHint } from './turn_hint.js';
import { makeStatus } from './status.js';
import { showFocusFromKeyboard } from './focus_shown.js';

export function layout(table) {
  const f = table.form;
  document.title = f.caption;
  const root = document.createElement('div');
  root.id = 'Form1';
  root.className = 'form';
  root.style.width = f.width + 'px';
  root.style.height = f.height + 'px';
  root.style.background = css(f.back);
  // The graphic items lie below the windowed controls.
  const items = document.createElement('div');
  items.className = 'items';
  root.appendChild(items);
  page.form = { root: root, width: f.width, height: f.height, fontFamily: FACE + ', "' + f.face + '", sans-serif',
    layer: new ItemLayer(items) };
  root.style.font = fontOf(f.fontPixels, false);
  root.hidden = true;
  document.body.appendChild(root);
  makeStatus();
  refitOnChanges();

  table.pictures.forEach(makePicture);
  table.buttons.forEach(makeButton);
  table.checks.forEach(makeCheck);
  table.texts.forEach(makeText);
  table.combos.forEach(makeCombo);
  // The document's order is the Tab order.
  page.tabOrder.sort(function (a, b) { return a.tab - b.tab; });
  for (const c of page.tabOrder) root.appendChild(c.holder);
  showFocusFromKeyboard();
  table.labels.forEach(makeLabel);
  table.lines.forEach(makeLine);
  table.shapes.forEach(makeShape);
  table.images.forEach(makeImage);
}

// The visual viewport at the page's own scale: a pinch zoom magnifies the
// page and leaves its layout as it was, while a narrower or shorter view (a
// turned tablet, an on-screen keyboard) fits the window to what is left.
function viewSize() {
  const v = window.visualViewport;
  if (v) return [v.width * v.scale, v.height * v.scale];
  return [document.documentElement.clientWidth, document.documentElement.clientHeight];
}

// Fitted again when the view changes size or turns, and when the pixel
// density changes (a window moved to another screen, the browser's zoom):
// that one only a media query tells.
function refitOnChanges() {
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  (function watchDensity() {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      fit();
      watchDensity();
    }, { once: true });
  })();
}

let fitted = '';  // the view the window was last fitted to

function fit() {
  const form = page.form, picture = page.picture;
  if (!form || form.root.hidden || facts.closed) return;
  const size = viewSize(), ratio = window.devicePixelRatio || 1;
  const w = size[0], h = size[1];
  if (fitted === [w, h, ratio].join()) return;
  fitted = [w, h, ratio].join();
  page.scale = Math.min(w / form.width, h / form.height);
  const scale = page.scale;
  // The form's corner on a whole device pixel, so that the layout's whole
  // pixels fall on the screen's as nearly as the scale lets them. Zoomed
  // rather than transformed: the browser then lays the controls out at the
  // scale and puts their edges on whole device pixels, where a transform
  // would smooth them.
  const left = Math.round((w - form.width * scale) / 2 * ratio) / ratio;
  const top = Math.round((h - form.height * scale) / 2 * ratio) / ratio;
  form.root.style.zoom = scale;
  form.root.style.left = left / scale + 'px';
  form.root.style.top = top / scale + 'px';
  placeTurnHint(size, top + form.height * scale, scale, Math.min(h / form.width, w / form.height));
  form.layer.build();
  if (picture) {
    // The client area starts on a whole device pixel: its drawing is not resampled.
    const k = deviceScale(), c = picture.clientArea;
    const cl = Math.round(c.left * k) / k, ct = Math.round(c.top * k) / k;
    const cw = devicePixels(c.left, c.width) / k, ch = devicePixels(c.top, c.height) / k;
    place(picture.client, cl - c.left + c.border, ct - c.top + c.border, cw, ch);
    for (const holder of picture.holders) place(holder, cl, ct, cw, ch);
    sizeCanvas(picture.drawing, c.left, c.top, c.width, c.height);
    picture.layer.build();
    picture.rendered = -1;
  }
  page.texts.forEach(placeNow);
  showNow();
}

export function show() {
  page.form.root.hidden = false;
  fit();
  const first = page.tabOrder.length ? page.tabOrder[0].el : null;
  Promise.all(page.loads).then(function () {
    if (facts.closed) return;
    showNow();
    if (first) first.focus({ preventScroll: true });
    facts.ready = true;
    document.dispatchEvent(new Event('hirei-ready'));
  });
}
