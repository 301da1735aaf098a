// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphic items made from the layout's rows: labels, lines, shapes and
// the picture, each painted on the canvas of its container.

import { boxBounds, drawText, fillBox, lineBounds, paintLine, paintShape } from './painting.js';
import { css, fontOf, page } from './shared.js';

function layerOf(container) { return container === 0 ? page.form.layer : page.picture.layer; }

export function makeLabel(r) {
  const font = fontOf(r.fontPixels, r.bold);
  const left = r.left, top = r.top, width = r.width, height = r.height;
  page.form.layer.add({ number: r.number, bounds: function () { return boxBounds(r); }, paint: function (ctx, k) {
    fillBox(ctx, k, left, top, left + width, top + height, css(r.back < 0 ? 0xFFFFFF : r.back));
    ctx.beginPath();
    ctx.rect(Math.round(left * k), Math.round(top * k), Math.round(width * k), Math.round(height * k));
    ctx.clip();
    drawText(ctx, k, r.caption, left, top, font, css(r.fore < 0 ? 0 : r.fore), width);
  } });
}

export function makeLine(r) {
  const it = { number: r.number, x1: r.x1, y1: r.y1, x2: r.x2, y2: r.y2, colour: css(r.colour < 0 ? 0 : r.colour),
    width: r.width, dashed: r.dashed, layer: layerOf(r.container) };
  it.paint = function (ctx, k) { paintLine(ctx, k, it); };
  it.bounds = function () { return lineBounds(it); };
  it.layer.add(it);
  page.controls[r.id] = it;
}

export function makeShape(r) {
  const it = { number: r.number, left: r.left, top: r.top, width: r.width, height: r.height, circle: r.circle,
    outline: r.outlined ? css(r.outline < 0 ? 0 : r.outline) : null, fill: css(r.fill < 0 ? 0xFFFFFF : r.fill) };
  it.paint = function (ctx, k) { paintShape(ctx, k, it); };
  it.bounds = function () { return boxBounds(it); };
  it.layer = page.form.layer;
  page.form.layer.add(it);
  page.controls[r.id] = it;
}

export function makeImage(r) {
  // The program names its pictures as resources; the page carries them beside itself.
  const img = new Image();
  img.src = r.resource.substring(r.resource.lastIndexOf('/') + 1);
  page.loads.push(img.decode().catch(function () {}));
  const left = r.left, top = r.top, width = r.width, height = r.height;
  img.addEventListener('load', function () { page.form.layer.invalidate(boxBounds(r)); });
  let stretched = null;  // the picture stretched once for the present scale
  page.form.layer.add({ number: r.number, bounds: function () { return boxBounds(r); }, paint: function (ctx, k) {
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
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(stretched, Math.round(left * k), Math.round(top * k));
  } });
}

export function moveLine(id, x1, y1, x2, y2) {
  const it = page.controls[id];
  it.layer.invalidate(it.bounds());
  Object.assign(it, { x1: x1, y1: y1, x2: x2, y2: y2 });
  it.layer.invalidate(it.bounds());
}

export function moveShape(id, left, top) {
  const it = page.controls[id];
  it.layer.invalidate(it.bounds());
  Object.assign(it, { left: left, top: top });
  it.layer.invalidate(it.bounds());
}
