// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphic items of a container, painted bottom first in their stacking
// order, at the levels the program gives them. An item the program has moved lies from
// then on on a canvas of its own that the browser's compositor moves: a
// move by whole device pixels only sets the canvas's transform, any other
// change repaints that small canvas alone. The items that have not moved
// lie, each run of them between two moving ones, on one canvas that is
// painted when the scale changes or an item starts moving. A moving item
// that is one solid rectangle (a level or upright line) is instead an
// element of that colour, placed and sized at whole device pixels: the
// browser paints it as a plain colour, where a canvas on the page is one
// more picture handed to the compositor at every frame.

import { contextAt } from './painting.js';
import { deviceScale } from './shared.js';

// Whole device pixels around an item's bounds ([left, top, right, bottom] in
// layout pixels), with one to spare for what spills past them.
function deviceBox(bounds, k) {
  const l = Math.floor(bounds[0] * k) - 1, t = Math.floor(bounds[1] * k) - 1;
  return [l, t, Math.ceil(bounds[2] * k) + 1 - l, Math.ceil(bounds[3] * k) + 1 - t];
}

function itemCanvas(className) {
  const c = document.createElement('canvas');
  c.className = className;
  c.setAttribute('aria-hidden', 'true');
  return c;
}

function itemBar() {
  const bar = document.createElement('div');
  bar.className = 'item moving';
  bar.setAttribute('aria-hidden', 'true');
  return bar;
}

// rect: [left, top, right, bottom] in device pixels of the container.
function placeBar(bar, rect, colour, k) {
  const style = bar.style;
  const width = Math.max(0, rect[2] - rect[0]) / k + 'px', height = Math.max(0, rect[3] - rect[1]) / k + 'px';
  if (style.width !== width) style.width = width;
  if (style.height !== height) style.height = height;
  style.transform = 'translate(' + rect[0] / k + 'px,' + rect[1] / k + 'px)';
  if (bar.colour !== colour) {
    style.backgroundColor = colour;
    bar.colour = colour;
  }
}

// A canvas placed at device pixel (x, y) of its container, at least w x h
// device pixels. It only grows at one scale: a line that changes its length
// at every step then repaints its canvas without the browser making it anew.
function placeCanvas(canvas, x, y, w, h, k) {
  if (canvas.width < w || canvas.height < h || canvas.scale !== k) {
    canvas.width = canvas.scale === k ? Math.max(w, canvas.width) : w;
    canvas.height = canvas.scale === k ? Math.max(h, canvas.height) : h;
    canvas.scale = k;
    canvas.style.width = canvas.width / k + 'px';
    canvas.style.height = canvas.height / k + 'px';
  }
  canvas.style.transform = 'translate(' + x / k + 'px,' + y / k + 'px)';
}

function paintOn(canvas, box, items, k) {
  const ctx = contextAt(canvas, box[0], box[1]);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  for (const item of items) {
    ctx.save();
    item.paint(ctx, k);
    ctx.restore();
  }
}

// holder: the element the canvases go in, below everything else of the container.
export function ItemLayer(holder) {
  this.holder = holder;
  this.items = [];    // bottom first
  this.runs = [];     // { canvas, items } of the items that never change
  this.changed = new Set();
  this.started = false;  // an item has started moving since the last build
}

// item: { level, bounds(), paint(ctx, k) }, level 0 at the bottom; one the
// program can move also anchor() (the layout point it is placed by) and
// form() (what else decides its pixels).
ItemLayer.prototype.add = function (item) { this.items[item.level] = item; };

// Every canvas made afresh, at the present scale.
ItemLayer.prototype.build = function () {
  const k = deviceScale();
  this.holder.replaceChildren();
  this.runs = [];
  let run = null;
  for (const item of this.items) {
    if (item.moving) {
      run = null;
      const bar = Boolean(item.rect) && item.rect(k) !== null;
      if (!item.element || (item.element.tagName !== 'CANVAS') !== bar) item.element = bar ? itemBar() : itemCanvas('item moving');
      this.holder.appendChild(item.element);
      this.repaint(item, k);
    } else {
      if (!run) {
        run = { canvas: itemCanvas('item'), items: [] };
        this.runs.push(run);
        this.holder.appendChild(run.canvas);
      }
      run.items.push(item);
    }
  }
  for (const r of this.runs) this.repaintRun(r, k);
  this.changed.clear();
  this.started = false;
};

ItemLayer.prototype.repaintRun = function (run, k) {
  const b = run.items.map(function (item) { return item.bounds(); }).reduce(function (u, v) {
    return [Math.min(u[0], v[0]), Math.min(u[1], v[1]), Math.max(u[2], v[2]), Math.max(u[3], v[3])];
  });
  const box = deviceBox(b, k);
  placeCanvas(run.canvas, box[0], box[1], box[2], box[3], k);
  paintOn(run.canvas, box, run.items, k);
};

ItemLayer.prototype.repaint = function (item, k) {
  const rect = item.rect ? item.rect(k) : null;
  if (rect) {
    placeBar(item.element, rect, item.colour, k);
    return;
  }
  const box = deviceBox(item.bounds(), k);
  placeCanvas(item.element, box[0], box[1], box[2], box[3], k);
  paintOn(item.element, box, [item], k);
  item.painted = { anchor: item.anchor(), form: item.form(), x: box[0], y: box[1] };
};

// A static item's pixels changed (a picture that has loaded).
ItemLayer.prototype.refresh = function (item) {
  const k = deviceScale();
  for (const r of this.runs) if (r.items.includes(item)) this.repaintRun(r, k);
};

ItemLayer.prototype.moved = function (item) {
  if (!item.moving) {
    item.moving = true;
    this.started = true;
  }
  this.changed.add(item);
};

// What changed since the last frame, shown: a solid rectangle placed and
// sized anew; on a canvas, moved by its transform where it kept its form and
// moved by whole device pixels, repainted otherwise. An item that turns from
// a rectangle to a slanting line or back makes the layer anew.
ItemLayer.prototype.update = function () {
  const k = deviceScale();
  for (const item of this.changed) {
    const bar = Boolean(item.rect) && item.rect(k) !== null;
    if (item.element && bar !== (item.element.tagName !== 'CANVAS')) this.started = true;
  }
  if (this.started) {
    this.build();
    return;
  }
  for (const item of this.changed) {
    const rect = item.rect ? item.rect(k) : null;
    if (rect) {
      placeBar(item.element, rect, item.colour, k);
      continue;
    }
    const p = item.painted, a = item.anchor();
    const dx = (a[0] - p.anchor[0]) * k, dy = (a[1] - p.anchor[1]) * k;
    if (item.form() === p.form && Number.isInteger(dx) && Number.isInteger(dy)) {
      item.element.style.transform = 'translate(' + (p.x + dx) / k + 'px,' + (p.y + dy) / k + 'px)';
    } else {
      this.repaint(item, k);
    }
  }
  this.changed.clear();
};
