// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting: the graphic items and the picture box's drawing on canvases at
// device resolution, unsmoothed where the desktop draws unsmoothed. A
// context carries the device pixel its canvas starts at (originX, originY),
// so that an item paints the same pixels on a canvas of its own as on one
// that spans its whole container.

// A context for a canvas whose top-left pixel is the device pixel (x, y) of its container.
export function contextAt(canvas, x, y) {
  const ctx = canvas.getContext('2d');
  ctx.originX = x;
  ctx.originY = y;
  return ctx;
}

// Drawing in the container's device pixels, or in its layout pixels.
export function inDevice(ctx) { ctx.setTransform(1, 0, 0, 1, -ctx.originX, -ctx.originY); }
function inLayout(ctx, k) { ctx.setTransform(k, 0, 0, k, -ctx.originX, -ctx.originY); }

export function lineBounds(it) {
  const m = it.width / 2 + 1;
  return [Math.min(it.x1, it.x2) - m, Math.min(it.y1, it.y2) - m, Math.max(it.x1, it.x2) + m,
    Math.max(it.y1, it.y2) + m];
}

export function boxBounds(it) { return [it.left - 1, it.top - 1, it.left + it.width + 1, it.top + it.height + 1]; }

// Fills the rectangle from (x0, y0) to (x1, y1) at whole device pixels, the
// way a rectangle is filled without smoothing.
export function fillBox(ctx, k, x0, y0, x1, y1, colour) {
  const [l, t, r, b] = deviceRect(k, x0, y0, x1, y1);
  if (r > l && b > t) {
    inDevice(ctx);
    ctx.fillStyle = colour;
    ctx.fillRect(l, t, r - l, b - t);
  }
}

// The device pixels [left, top, right, bottom] such a fill covers.
function deviceRect(k, x0, y0, x1, y1) {
  return [Math.round(Math.min(x0, x1) * k), Math.round(Math.min(y0, y1) * k), Math.round(Math.max(x0, x1) * k),
    Math.round(Math.max(y0, y1) * k)];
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

// Text with its top-left corner at (x, y), in layout pixels, narrowed to
// the share of its width given.
export function drawText(ctx, k, text, x, y, font, colour, narrowing = 1) {
  inLayout(ctx, k);
  ctx.font = font;
  ctx.fillStyle = colour;
  ctx.textBaseline = 'alphabetic';
  const baseline = y + metricsOf(font).ascent;
  if (narrowing < 1) {
    ctx.translate(x, baseline);
    ctx.scale(narrowing, 1);
    ctx.fillText(text, 0, 0);
  } else {
    ctx.fillText(text, x, baseline);
  }
}

// A canvas line with round caps, row by row of the device pixels the program
// gives for it.
function roundLine(ctx, k, l) {
  const at = Module['_hirei_line_pixels'](l.x1, l.y1, l.x2, l.y2, l.width, k) >> 2;
  inDevice(ctx);
  ctx.fillStyle = l.colour;
  for (let n = 0, spans = HEAP32[at]; n < spans; n++) {
    const row = HEAP32[at + 1 + 3 * n], left = HEAP32[at + 2 + 3 * n], right = HEAP32[at + 3 + 3 * n];
    ctx.fillRect(left, row, right - left, 1);
  }
}

// The device pixels [left, top, right, bottom] of the rectangle a graphic
// item's line is, as the program gives it (its band); null for one stroked.
export function lineRect(it, k) {
  const b = it.band;
  return b ? deviceRect(k, b[0], b[1], b[2], b[3]) : null;
}

function strokeLine(ctx, k, l, cap) {
  inLayout(ctx, k);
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
  else if (it.band) fillBox(ctx, k, it.band[0], it.band[1], it.band[2], it.band[3], it.colour);
  else strokeLine(ctx, k, it, 'butt');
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
  inLayout(ctx, k);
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

// The picture box's drawing, stroke by stroke.
export function renderStroke(ctx, k, s) {
  if (s.kind === 'line') {
    roundLine(ctx, k, s);
  } else if (s.kind === 'circle') {
    const x = Math.floor(s.cx * k), y = Math.floor(s.cy * k);
    const dot = dotSprite(s, k, s.cx * k - x, s.cy * k - y);
    inDevice(ctx);
    ctx.drawImage(dot.sprite, x + dot.left, y + dot.top);
  } else {
    drawText(ctx, k, s.text, s.x, s.y, s.font, s.colour);
  }
}

// A run draws hundreds of small circles at a few places within a device
// pixel: the program gives each one's pixels once, and it is copied afterwards.
const dotSprites = new Map();
function dotSprite(s, k, fx, fy) {
  const key = [s.radius, s.width, s.filled, s.outline, s.fill, k, fx.toFixed(4), fy.toFixed(4)].join();
  let dot = dotSprites.get(key);
  if (dot) return dot;
  const at = Module['_hirei_dot_pixels'](fx / k, fy / k, s.radius, s.width, s.filled ? 1 : 0, k) >> 2;
  const width = HEAP32[at + 2], height = HEAP32[at + 3], pixels = (at + 4) << 2;
  dot = { left: HEAP32[at], top: HEAP32[at + 1], sprite: document.createElement('canvas') };
  dot.sprite.width = width;
  dot.sprite.height = height;
  const ctx = dot.sprite.getContext('2d');
  for (let n = 0; n < width * height; n++) {
    const pixel = HEAPU8[pixels + n];  // 1 the outline, 2 the inside
    if (pixel === 0) continue;
    ctx.fillStyle = pixel === 1 ? s.outline : s.fill;
    ctx.fillRect(n % width, Math.floor(n / width), 1, 1);
  }
  if (dotSprites.size >= 256) dotSprites.clear();
  dotSprites.set(key, dot);
  return dot;
}

export function strokeBounds(s) {
  if (s.kind === 'line') return lineBounds(s);
  const m = s.width || 0;
  if (s.kind === 'circle') return [s.cx - s.radius - m, s.cy - s.radius - m, s.cx + s.radius + m, s.cy + s.radius + m];
  const metrics = metricsOf(s.font);
  return [s.x, s.y, s.x + s.advance + 1, s.y + metrics.ascent + metrics.descent];
}
