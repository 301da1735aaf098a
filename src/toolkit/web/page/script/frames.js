// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frames that show what changed: the program's changes are kept until
// the browser's next display frame and shown together there, at every frame
// while something changes.

import { contextAt, renderStroke } from './painting.js';
import { deviceScale, facts, page, stats } from './shared.js';

let pending = false;
let asked = false;
// For the test build's counts: when the first change since the last frame
// was made, and the run whose frames the longest wait is counted over (by its start).
let changedAt = 0, counting = -1;
const layers = new Set();          // item layers with moved items
const places = new Set();          // text boxes to be placed again

// The changes come from the program, and the browser shows them only once
// the program lets it run: the frame is asked for then (askFrame), as asking
// costs the browser work that would otherwise delay the step.
export function schedule() {
  if (pending) return;
  pending = true;
  if (HIREI_PAGE_TEST) changedAt = performance.now();
}

export function askFrame() {
  if (!pending || asked) return;
  asked = true;
  requestAnimationFrame(frame);
}

function frame() {
  asked = false;
  if (!pending || facts.closed) return;
  if (HIREI_PAGE_TEST) {
    if (counting !== stats.startedMs) {
      counting = stats.startedMs;
      stats.longestFrameWaitMs = 0;
    }
    stats.frames++;
    stats.longestFrameWaitMs = Math.max(stats.longestFrameWaitMs, performance.now() - changedAt);
  }
  showNow();
}

export function layerChanged(layer) {
  layers.add(layer);
  schedule();
}

// A text box placed by its transform: the browser moves it without laying
// the page out again, on a whole device pixel.
// One that has moved is composited by itself from then on.
export function placeText(el, left, top) {
  if (el.at) el.classList.add('moving');
  el.at = [left, top];
  places.add(el);
  schedule();
}

export function placeNow(el) {
  const k = deviceScale();
  el.style.transform = 'translate(' + Math.round(el.at[0] * k) / k + 'px,' + Math.round(el.at[1] * k) / k + 'px)';
}

// Draws the picture box's strokes made since the last frame; after a clear
// or a change of scale, everything since the clear.
function renderDrawing() {
  const picture = page.picture;
  if (!picture || picture.rendered === picture.strokes.length) return;
  const k = deviceScale();
  const ctx = contextAt(picture.drawing, 0, 0);
  if (picture.rendered < 0) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = picture.back;
    ctx.fillRect(0, 0, picture.drawing.width, picture.drawing.height);
    picture.rendered = 0;
  }
  for (; picture.rendered < picture.strokes.length; picture.rendered++) {
    ctx.save();
    renderStroke(ctx, k, picture.strokes[picture.rendered]);
    ctx.restore();
  }
}

export function addStroke(s) {
  page.picture.strokes.push(s);
  schedule();
}

export function clearDrawing() {
  page.picture.strokes = [];
  page.picture.rendered = -1;
  schedule();
}

// Everything that waits for the next frame, shown now.
export function showNow() {
  pending = false;
  places.forEach(placeNow);
  places.clear();
  layers.forEach(function (l) { l.update(); });
  layers.clear();
  renderDrawing();
}

export function showPending() {
  if (pending) showNow();
}
