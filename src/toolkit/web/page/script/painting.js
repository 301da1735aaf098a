// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting: the graphic items on their canvases, the picture box's drawing,
// and the frames that show what changed.

import { deviceScale, facts, page, place } from './shared.js';

let paintPending = false;

// A stack of graphic items on a canvas, painted bottom first: a larger
// layout number lies below a smaller one. A change repaints only the old
// and the new place of what changed.
// Beneath the items lies either a colour or another canvas (`under`).
export function Layer(canvas, width, height, back, under) {
  this.canvas = canvas;
  this.width = width;
  this.height = height;
  this.back = back;
  this.under = under;
  this.items = [];
  this.dirty = [];
}
Layer.prototype.add = function (item) {
  let at = this.items.findIndex(function (other) { return other.number < item.number; });
  if (at < 0) at = this.items.length;
  this.items.splice(at, 0, item);
  return item;
};
// Bounds are [left, top, right, bottom] in layout pixels.
Layer.prototype.invalidate = function (bounds) {
  this.dirty.push(bounds || [0, 0, this.width, this.height]);
  schedulePaint();
};
// Each changed place painted on its own; past a few, all of them at once,
// as the one rectangle around them all.
const SEPARATE_PLACES = 6;
Layer.prototype.paint = function () {
  const k = deviceScale();
  const ctx = this.canvas.getContext('2d');
  if (this.dirty.length > SEPARATE_PLACES) {
    this.dirty = [this.dirty.reduce(function (u, b) {
      return [Math.min(u[0], b[0]), Math.min(u[1], b[1]), Math.max(u[2], b[2]), Math.max(u[3], b[3])];
    })];
  }
  for (const b of this.dirty) {
    // Whole device pixels, with one to spare for what spills past the bounds.
    const l = Math.floor(b[0] * k) - 1, t = Math.floor(b[1] * k) - 1;
    const r = Math.ceil(b[2] * k) + 1, btm = Math.ceil(b[3] * k) + 1;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(l, t, r - l, btm - t);
    ctx.clip();
    if (this.under) {
      ctx.drawImage(this.under, l, t, r - l, btm - t, l, t, r - l, btm - t);
    } else {
      ctx.fillStyle = this.back;
      ctx.fillRect(l, t, r - l, btm - t);
    }
    for (const item of this.items) {
      const i = item.bounds();
      if (i[0] * k < r && i[2] * k > l && i[1] * k < btm && i[3] * k > t) {
        ctx.save();
        item.paint(ctx, k);
        ctx.restore();
      }
    }
    ctx.restore();
  }
  this.dirty = [];
};

export function paintNow() {
  paintPending = false;
  placeControls();
  page.form.layer.paint();
  if (page.picture) {
    renderDrawing();
    page.picture.layer.paint();
  }
}

// A run at a delay of a millisecond or two has no time to spare for the
// browser's frames: its drawing and the places of its texts are shown ten
// times a second rather than at every frame.
const QUICK_DELAY_MS = 2;
const QUICK_FRAME_MS = 100;
let quickRun = false;
export function quickDelay(limitMs) { quickRun = limitMs <= QUICK_DELAY_MS; }
let paintedAt = 0;

export function schedulePaint() {
  if (paintPending) return;
  paintPending = true;
  requestAnimationFrame(paintFrame);
}

// Places of controls wait for the next paint, like the drawing: a moved
// element makes the browser lay the page out again.
export const pendingPlaces = new Map();

function placeControls() {
  pendingPlaces.forEach(function (p, id) { place(page.controls[id], p[0], p[1]); });
  pendingPlaces.clear();
}

function paintFrame(now) {
  if (!paintPending || facts.closed) return;
  if (quickRun && now - paintedAt < QUICK_FRAME_MS) {
    requestAnimationFrame(paintFrame);
    return;
  }
  paintedAt = now;
  paintNow();
}


export function lineBounds(it) {
  const m = it.width / 2 + 1;
  return [Math.min(it.x1, it.x2) - m, Math.min(it.y1, it.y2) - m, Math.max(it.x1, it.x2) + m,
    Math.max(it.y1, it.y2) + m];
}

export function boxBounds(it) { return [it.left - 1, it.top - 1, it.left + it.width + 1, it.top + it.height + 1]; }

// Fills the rectangle from (x0, y0) to (x1, y1) at whole device pixels, the
// way a rectangle is filled without smoothing.
export function fillBox(ctx, k, x0, y0, x1, y1, colour) {
  const l = Math.round(Math.min(x0, x1) * k), r = Math.round(Math.max(x0, x1) * k);
  const t = Math.round(Math.min(y0, y1) * k), b = Math.round(Math.max(y0, y1) * k);
  if (r > l && b > t) {
    ctx.fillStyle = colour;
    ctx.fillRect(l, t, r - l, b - t);
  }
}

// Text is measured on a canvas off the page: setting the font of one on
// the page makes the browser work out the page's style afresh.
const measuring = document.createElement('canvas').getContext('2d');
export function advanceOf(text, font) {
  measuring.font = font;
  return measuring.measureText(text).width;
}

const ascents = new Map();
export function metricsOf(font) {
  let m = ascents.get(font);
  if (!m) {
    measuring.font = font;
    const t = measuring.measureText('M');
    m = { ascent: Math.round(t.fontBoundingBoxAscent), descent: Math.round(t.fontBoundingBoxDescent) };
    ascents.set(font, m);
  }
  return m;
}

// Text with its top-left corner at (x, y), in layout pixels.
export function drawText(ctx, k, text, x, y, font, colour, fitWidth) {
  ctx.setTransform(k, 0, 0, k, 0, 0);
  ctx.font = font;
  ctx.fillStyle = colour;
  ctx.textBaseline = 'alphabetic';
  const natural = advanceOf(text, font);
  const baseline = y + metricsOf(font).ascent;
  if (fitWidth !== undefined && natural > fitWidth) {
    // Narrowed to its box rather than cut off.
    ctx.translate(x, baseline);
    ctx.scale(fitWidth / natural, 1);
    ctx.fillText(text, 0, 0);
  } else {
    ctx.fillText(text, x, baseline);
  }
}

// A solid line: level or upright, a band at whole device pixels; with
// round caps its ends reach half its width further, without them it takes
// in the pixels of both end points and the whole pixels its width covers
// across, as the desktop fills it. At a slant, stroked.
function solidLine(ctx, k, l, round) {
  const half = l.width / 2;
  const level = l.y1 === l.y2, upright = l.x1 === l.x2;
  if ((level || upright) && !round) {
    const along = level ? [l.x1, l.x2] : [l.y1, l.y2];
    const a0 = Math.floor(Math.min(along[0], along[1])), a1 = Math.floor(Math.max(along[0], along[1])) + 1;
    const c0 = Math.floor((level ? l.y1 : l.x1) - half + 0.5), c1 = c0 + Math.round(l.width);
    if (level) fillBox(ctx, k, a0, c0, a1, c1, l.colour);
    else fillBox(ctx, k, c0, a0, c1, a1, l.colour);
  } else if (level) {
    fillBox(ctx, k, Math.min(l.x1, l.x2) - half, l.y1 - half, Math.max(l.x1, l.x2) + half, l.y1 + half, l.colour);
  } else if (upright) {
    fillBox(ctx, k, l.x1 - half, Math.min(l.y1, l.y2) - half, l.x1 + half, Math.max(l.y1, l.y2) + half, l.colour);
  } else {
    strokeLine(ctx, k, l, round ? 'round' : 'butt');
  }
}

function strokeLine(ctx, k, l, cap) {
  ctx.setTransform(k, 0, 0, k, 0, 0);
  ctx.strokeStyle = l.colour;
  ctx.lineWidth = l.width;
  ctx.lineCap = cap;
  ctx.beginPath();
  ctx.moveTo(l.x1, l.y1);
  ctx.lineTo(l.x2, l.y2);
  ctx.stroke();
}

// Dashes of four widths with gaps of two, from the first end point.
function dashedLine(ctx, k, l) {
  const dash = 4 * l.width, gap = 2 * l.width;
  if (l.x1 !== l.x2 && l.y1 !== l.y2) {
    ctx.setLineDash([dash, gap]);
    strokeLine(ctx, k, l, 'butt');
    return;
  }
  const length = Math.hypot(l.x2 - l.x1, l.y2 - l.y1);
  const ux = (l.x2 - l.x1) / length, uy = (l.y2 - l.y1) / length;
  for (let s = 0; s < length; s += dash + gap) {
    const e = Math.min(s + dash, length);
    const ax = l.x1 + ux * s, ay = l.y1 + uy * s, bx = l.x1 + ux * e, by = l.y1 + uy * e;
    if (l.x1 === l.x2) fillBox(ctx, k, ax, ay, ax + l.width, by, l.colour);
    else fillBox(ctx, k, ax, ay, bx, ay + l.width, l.colour);
  }
}

export function paintLine(ctx, k, it) {
  if (it.dashed) dashedLine(ctx, k, it);
  else solidLine(ctx, k, it, false);
}

export function paintShape(ctx, k, it) {
  if (!it.circle) {
    fillBox(ctx, k, it.left, it.top, it.left + it.width, it.top + it.height, it.fill);
    return;
  }
  // A circle whose diameter is the smaller side, centred in the box; the
  // outline lies inside the circle's edge.
  const pen = it.outline === null ? 0 : 1;
  const radius = (Math.min(it.width, it.height) - pen) / 2;
  ctx.setTransform(k, 0, 0, k, 0, 0);
  ctx.beginPath();
  ctx.arc(it.left + it.width / 2, it.top + it.height / 2, radius, 0, 2 * Math.PI);
  ctx.fillStyle = it.fill;
  ctx.fill();
  if (it.outline !== null) {
    ctx.lineWidth = pen;
    ctx.strokeStyle = it.outline;
    ctx.stroke();
  }
}

// ---- The picture box's drawing ----

function renderStroke(ctx, k, s) {
  if (s.kind === 'line') {
    solidLine(ctx, k, s, true);
  } else if (s.kind === 'circle') {
    const reach = s.radius + s.width / 2;
    const x0 = Math.floor((s.cx - reach) * k), y0 = Math.floor((s.cy - reach) * k);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(dotSprite(s, k, s.cx * k - x0, s.cy * k - y0), x0, y0);
  } else {
    drawText(ctx, k, s.text, s.x, s.y, s.font, s.colour);
  }
}

// A run draws hundreds of small circles at a few places within a pixel:
// each is made once, pixel by device pixel, and copied afterwards.
const dotSprites = new Map();
function dotSprite(s, k, fx, fy) {
  const key = [s.radius, s.width, s.filled, s.outline, s.fill, k, fx.toFixed(4), fy.toFixed(4)].join();
  let sprite = dotSprites.get(key);
  if (sprite) return sprite;
  // Unsmoothed: a pixel is part of the outline when its centre lies within
  // half the line width of a circle an eighth of a pixel smaller (so the
  // small dots come out as the desktop draws them), and of the inside when
  // filling is on and its centre lies within the circle.
  const reach = s.radius + s.width / 2;
  const ring = s.radius - 0.125 / k;
  sprite = document.createElement('canvas');
  sprite.width = Math.ceil(fx + reach * k) + 1;
  sprite.height = Math.ceil(fy + reach * k) + 1;
  const ctx = sprite.getContext('2d');
  for (let py = 0; py < sprite.height; py++) {
    for (let px = 0; px < sprite.width; px++) {
      const d = Math.hypot((px + 0.5 - fx) / k, (py + 0.5 - fy) / k);
      let colour = null;
      if (Math.abs(d - ring) < s.width / 2) colour = s.outline;
      else if (s.filled && d < s.radius) colour = s.fill;
      if (colour !== null) {
        ctx.fillStyle = colour;
        ctx.fillRect(px, py, 1, 1);
      }
    }
  }
  if (dotSprites.size >= 256) dotSprites.clear();
  dotSprites.set(key, sprite);
  return sprite;
}

// Draws what was drawn since the last paint; after a clear or a change of
// scale, everything since the clear.
export function renderDrawing() {
  const k = deviceScale();
  const ctx = page.picture.drawing.getContext('2d');
  if (page.picture.rendered < 0) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = page.picture.back;
    ctx.fillRect(0, 0, page.picture.drawing.width, page.picture.drawing.height);
    page.picture.rendered = 0;
    page.picture.layer.invalidate();
  }
  for (; page.picture.rendered < page.picture.strokes.length; page.picture.rendered++) {
    const s = page.picture.strokes[page.picture.rendered];
    ctx.save();
    renderStroke(ctx, k, s);
    ctx.restore();
    page.picture.layer.invalidate(strokeBounds(s));
  }
}

export function strokeBounds(s) {
  if (s.kind === 'line') return lineBounds(s);
  const m = s.width || 0;
  if (s.kind === 'circle') return [s.cx - s.radius - m, s.cy - s.radius - m, s.cx + s.radius + m, s.cy + s.radius + m];
  const metrics = metricsOf(s.font);
  return [s.x, s.y, s.x + s.advance + 1, s.y + metrics.ascent + metrics.descent];
}

export function addStroke(s) {
  page.picture.strokes.push(s);
  schedulePaint();
}


// Everything that waits for the next frame, shown now.
export function paintIfPending() {
  if (paintPending) paintNow();
}
