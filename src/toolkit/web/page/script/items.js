// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphic items made from the layout's rows: labels, lines, shapes and
// the picture, each in the item layer of its container. Lines and shapes are
// the ones the program moves.

import { layerChanged } from './frames.js';
import { advanceOf, boxBounds, drawText, fillBox, inDevice, lineBounds, lineRect, paintLine, paintShape } from './painting.js';
import { css, fontOf, page, versioned } from './shared.js';

function layerOf(container) { return container === 0 ? page.form.layer : page.picture.layer; }

export function makeLabel(r) {
  const font = fontOf(r.fontPixels, r.bold);
  const left = r.left, top = r.top, width = r.width, height = r.height;
  const it = { level: r.level, caption: r.caption, font: font, narrowing: 1 };
  it.bounds = function () { return boxBounds(r); };
  it.paint = function (ctx, k) {
    fillBox(ctx, k, left, top, left + width, top + height, css(r.back < 0 ? 0xFFFFFF : r.back));
    inDevice(ctx);
    ctx.beginPath();
    ctx.rect(Math.round(left * k), Math.round(top * k), Math.round(width * k), Math.round(height * k));
    ctx.clip();
    drawText(ctx, k, r.caption, left, top, font, css(r.fore < 0 ? 0 : r.fore), it.narrowing);
  };
  page.form.layer.add(it);
  page.controls[r.id] = it;
}

export function captionWidth(id) {
  const it = page.controls[id];
  return advanceOf(it.caption, it.font);
}

export function narrowCaption(id, narrowing) { page.controls[id].narrowing = narrowing; }

export function makeLine(r) {
  const it = { level: r.level, moving: false, x1: r.x1, y1: r.y1, x2: r.x2, y2: r.y2,
    colour: css(r.colour < 0 ? 0 : r.colour), width: r.width, dashed: r.dashed, band: r.band || null,
    layer: layerOf(r.container) };
  it.paint = function (ctx, k) { paintLine(ctx, k, it); };
  it.bounds = function () { return lineBounds(it); };
  it.anchor = function () { return [it.x1, it.y1]; };
  it.form = function () { return (it.x2 - it.x1) + ',' + (it.y2 - it.y1); };
  it.rect = function (k) { return lineRect(it, k); };
  it.layer.add(it);
  page.controls[r.id] = it;
}

export function makeShape(r) {
  const it = { level: r.level, moving: false, left: r.left, top: r.top, width: r.width, height: r.height,
    circle: r.circle, outline: r.outlined ? css(r.outline < 0 ? 0 : r.outline) : null,
    fill: css(r.fill < 0 ? 0xFFFFFF : r.fill), layer: page.form.layer };
  it.paint = function (ctx, k) { paintShape(ctx, k, it); };
  it.bounds = function () { return boxBounds(it); };
  it.anchor = function () { return [it.left, it.top]; };
  it.form = function () { return ''; };
  it.layer.add(it);
  page.controls[r.id] = it;
}

export function makeImage(r) {
  // The program names its pictures as resources; the page carries them beside itself.
  const img = new Image();
  img.src = versioned(r.resource.substring(r.resource.lastIndexOf('/') + 1));
  const decoded = img.decode().catch(function () {});
  page.loads.push(decoded);
  const left = r.left, top = r.top, width = r.width, height = r.height;
  let stretched = null;  // the picture stretched once for the present scale
  const item = { level: r.level, bounds: function () { return boxBounds(r); }, paint: function (ctx, k) {
    if (!img.complete || img.naturalWidth === 0) return;
    const w = Math.round(width * k), h = Math.round(height * k);
    if (!stretched || stretched.width !== w || stretched.height !== h) {
      stretched = document.createElement('canvas');
      stretched.width = w;
      stretched.height = h;
      const s = stretched.getContext('2d');
      s.imageSmoothingEnabled = true;
      s.imageSmoothingQuality = 'high';
      s.drawImage(img, 0, 0, w, h);
    }
    inDevice(ctx);
    ctx.drawImage(stretched, Math.round(left * k), Math.round(top * k));
  } };
  // Painted again once decoded, not at its load event: WebKit draws a
  // picture whose decoding is still under way as nothing.
  decoded.then(function () {
    stretched = null;
    page.form.layer.refresh(item);
  });
  page.form.layer.add(item);
}

export function moveLine(id, x1, y1, x2, y2, band) {
  const it = page.controls[id];
  Object.assign(it, { x1: x1, y1: y1, x2: x2, y2: y2, band: band });
  it.layer.moved(it);
  layerChanged(it.layer);
}

export function moveShape(id, left, top) {
  const it = page.controls[id];
  Object.assign(it, { left: left, top: top });
  it.layer.moved(it);
  layerChanged(it.layer);
}
