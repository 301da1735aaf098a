// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's half of the browser's toolkit. It makes the window's elements
// as the program asks (library.js), paints the graphic items and the picture
// box's drawing, scales the window to the browser's, and queues the user's
// clicks: the program takes them from the queue when it lets the browser run.

var HireiPage = (function () {
  'use strict';

  // The face the page carries, loaded before the program starts.
  const FACE = 'hirei-face';
  const EARLY_MS = 1;
  const CLOSED_NOTE = 'プログラムを終了しました。';

  const facts = { ready: false, closed: false, depth: 0 };
  const stats = { sleeps: 0, timers: 0, turns: 0, lateMs: 0, startedMs: 0, endedMs: 0 };
  window.hirei = Object.freeze({
    get ready() { return facts.ready; },
    get closed() { return facts.closed; },
    state() {
      if (!Module['calledRun']) return { i: 0, nextFlag: 0, depth: 0 };
      return { i: Module['_hirei_fact'](0), nextFlag: Module['_hirei_fact'](1), depth: facts.depth };
    },
    waitStats() { return Object.assign({}, stats); },
  });

  const face = new FontFace(FACE, 'url(hirei-face.woff2) format("woff2")');
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('face');
    face.load().then(function () { document.fonts.add(face); }, function () {})
      .then(function () { removeRunDependency('face'); });
  });

  // ---- The window and its scale ----

  let form = null;      // { root, width, height, fontFamily, layer }
  let picture = null;   // the picture box: { box, client, drawing, layer, strokes, rendered }
  const controls = [];  // elements, by the number the program knows them by
  const loads = [];     // pictures still loading
  let scale = 1;        // layout pixels to CSS pixels
  let paintPending = false;

  function css(colour) { return '#' + (colour >>> 0).toString(16).padStart(6, '0'); }
  function fontOf(pixels, bold) { return (bold ? 'bold ' : '') + pixels + 'px ' + form.fontFamily; }
  function deviceScale() { return scale * (window.devicePixelRatio || 1); }

  function place(el, left, top, width, height) {
    el.style.left = left + 'px';
    el.style.top = top + 'px';
    if (width !== undefined) {
      el.style.width = width + 'px';
      el.style.height = height + 'px';
    }
  }

  function canvasOf(width, height) {
    const c = document.createElement('canvas');
    c.style.width = width + 'px';
    c.style.height = height + 'px';
    c.setAttribute('aria-hidden', 'true');
    return c;
  }

  // A stack of graphic items on a canvas, painted bottom first: a larger
  // layout number lies below a smaller one. A change repaints only the old
  // and the new place of what changed.
  // Beneath the items lies either a colour or another canvas (`under`).
  function Layer(canvas, width, height, back, under) {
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

  // The device pixels from the one holding a layout point to the one holding
  // a point further on: a canvas that spans them shows its pixels one for one,
  // at any scale, rather than resampled and blurred.
  function devicePixels(from, length) {
    const k = deviceScale();
    return Math.round((from + length) * k) - Math.round(from * k);
  }

  // A canvas at (left, top) of the form, width x height layout pixels, sized
  // to the device pixels it spans; in CSS pixels of its container.
  function sizeCanvas(canvas, left, top, width, height) {
    const k = deviceScale();
    canvas.width = devicePixels(left, width);
    canvas.height = devicePixels(top, height);
    canvas.style.width = canvas.width / k + 'px';
    canvas.style.height = canvas.height / k + 'px';
  }

  function fit() {
    if (!form || facts.closed) return;
    const w = window.innerWidth, h = window.innerHeight, ratio = window.devicePixelRatio || 1;
    scale = Math.min(w / form.width, h / form.height);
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
    sizeCanvas(form.layer.canvas, 0, 0, form.width, form.height);
    form.layer.invalidate();
    if (picture) {
      // The client area starts on a whole device pixel: its drawing is not resampled.
      const k = deviceScale(), c = picture.clientArea;
      const cl = Math.round(c.left * k) / k, ct = Math.round(c.top * k) / k;
      place(picture.client, cl - c.left + c.border, ct - c.top + c.border, devicePixels(c.left, c.width) / k,
        devicePixels(c.top, c.height) / k);
      sizeCanvas(picture.layer.canvas, c.left, c.top, c.width, c.height);
      sizeCanvas(picture.drawing, c.left, c.top, c.width, c.height);
      picture.layer.invalidate();
      picture.rendered = -1;
    }
    paintNow();
  }

  function paintNow() {
    paintPending = false;
    placeControls();
    form.layer.paint();
    if (picture) {
      renderDrawing();
      picture.layer.paint();
    }
  }

  // A run at a delay of a millisecond or two has no time to spare for the
  // browser's frames: its drawing and the places of its texts are shown ten
  // times a second rather than at every frame.
  const QUICK_DELAY_MS = 2;
  const QUICK_FRAME_MS = 100;
  let quickRun = false;
  let paintedAt = 0;

  function schedulePaint() {
    if (paintPending) return;
    paintPending = true;
    requestAnimationFrame(paintFrame);
  }

  // Places of controls wait for the next paint, like the drawing: a moved
  // element makes the browser lay the page out again.
  const pendingPlaces = new Map();

  function placeControls() {
    pendingPlaces.forEach(function (p, id) { place(controls[id], p[0], p[1]); });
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


  function lineBounds(it) {
    const m = it.width / 2 + 1;
    return [Math.min(it.x1, it.x2) - m, Math.min(it.y1, it.y2) - m, Math.max(it.x1, it.x2) + m,
      Math.max(it.y1, it.y2) + m];
  }

  function boxBounds(it) { return [it.left - 1, it.top - 1, it.left + it.width + 1, it.top + it.height + 1]; }

  // Fills the rectangle from (x0, y0) to (x1, y1) at whole device pixels, the
  // way a rectangle is filled without smoothing.
  function fillBox(ctx, k, x0, y0, x1, y1, colour) {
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
  function advanceOf(text, font) {
    measuring.font = font;
    return measuring.measureText(text).width;
  }

  const ascents = new Map();
  function metricsOf(font) {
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
  function drawText(ctx, k, text, x, y, font, colour, fitWidth) {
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

  function paintLine(ctx, k, it) {
    if (it.dashed) dashedLine(ctx, k, it);
    else solidLine(ctx, k, it, false);
  }

  function paintShape(ctx, k, it) {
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

  function layerOf(container) { return container === 0 ? form.layer : picture.layer; }
  function parentOf(container) { return container === 0 ? form.root : picture.client; }

  function addControl(el, name, tab) {
    el.id = name;
    // Positive tab indexes follow the layout's tab positions; 0 would mean "after all".
    el.tabIndex = tab + 1;
    controls.push(el);
    return controls.length - 1;
  }

  // ---- The click queue and the program's sleep ----

  const clicks = [];
  let sleeper = null;  // { due, wake, timer }
  let turnPosted = false;
  const turns = new MessageChannel();
  turns.port1.onmessage = takeTurn;

  function takeTurn() {
    turnPosted = false;
    wakeIfDue();
  }

  // A turn of the browser's loop that starts fresh: timers set from it are
  // not slowed down as timers nested in timers are.
  function nextTurn() {
    if (turnPosted) return;
    turnPosted = true;
    stats.turns++;
    if (window.scheduler && scheduler.postTask) scheduler.postTask(takeTurn, { priority: 'user-blocking' });
    else turns.port2.postMessage(null);
  }

  function wake(s) {
    sleeper = null;
    if (s.timer) clearTimeout(s.timer);
    try {
      s.wake();
    } catch (e) {
      // Ending the program unwinds it by throwing; nothing else may pass unseen.
      if (!facts.closed) throw e;
    }
  }

  function wakeIfDue() {
    const s = sleeper;
    if (!s || facts.closed) return;
    let now = performance.now();
    if (clicks.length > 0 || now >= s.due) {
      if (clicks.length === 0 && s.due !== Infinity) stats.lateMs += now - s.due;
      wake(s);
      return;
    }
    if (s.timer || s.due === Infinity) return;
    // A timer fires up to a millisecond or so late, and a turn of the loop
    // can take longer than what is left: the timer is set to fire a
    // millisecond early, and the last stretch is waited out here.
    const whole = Math.floor(s.due - now) - EARLY_MS;
    if (whole >= 1) {
      stats.timers++;
      // Browsers take a timer's delay as a signed 32-bit count.
      s.timer = setTimeout(function () { s.timer = 0; nextTurn(); }, Math.min(whole, 0x7FFFFFFF));
      return;
    }
    while (now < s.due) now = performance.now();
    wake(s);
  }

  function queueClick(id) {
    if (facts.closed) return;
    clicks.push(id);
    if (sleeper) nextTurn();
  }

  // ---- The combo box's list ----

  function Combo(input, list, items) {
    this.input = input;
    this.list = list;
    this.items = items;
    this.active = -1;
  }
  Combo.prototype.isOpen = function () { return !this.list.hidden; };
  Combo.prototype.open = function () {
    this.active = this.items.indexOf(this.input.value);
    this.list.hidden = false;
    this.input.setAttribute('aria-expanded', 'true');
    this.mark();
  };
  Combo.prototype.close = function () {
    this.list.hidden = true;
    this.input.setAttribute('aria-expanded', 'false');
    this.input.removeAttribute('aria-activedescendant');
  };
  Combo.prototype.mark = function () {
    const options = this.list.children;
    for (let n = 0; n < options.length; n++) options[n].setAttribute('aria-selected', n === this.active ? 'true' : 'false');
    if (this.active >= 0) this.input.setAttribute('aria-activedescendant', options[this.active].id);
  };
  Combo.prototype.choose = function (n) {
    this.input.value = this.items[n];
    this.close();
    this.input.focus();
  };
  // The arrow keys step through the list, as in a desktop combo box.
  Combo.prototype.step = function (by) {
    const at = this.isOpen() ? this.active : this.items.indexOf(this.input.value);
    const next = at < 0 ? 0 : Math.max(0, Math.min(this.items.length - 1, at + by));
    if (this.isOpen()) {
      this.active = next;
      this.mark();
    } else {
      this.input.value = this.items[next];
    }
  };
  Combo.prototype.key = function (e) {
    if ((e.altKey && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) || e.key === 'F4') {
      if (this.isOpen()) this.close(); else this.open();
    } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      this.step(e.key === 'ArrowDown' ? 1 : -1);
    } else if (e.key === 'Enter' && this.isOpen() && this.active >= 0) {
      this.choose(this.active);
    } else if (e.key === 'Escape' && this.isOpen()) {
      this.close();
    } else {
      return;
    }
    e.preventDefault();
  };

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
  function renderDrawing() {
    const k = deviceScale();
    const ctx = picture.drawing.getContext('2d');
    if (picture.rendered < 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = picture.back;
      ctx.fillRect(0, 0, picture.drawing.width, picture.drawing.height);
      picture.rendered = 0;
      picture.layer.invalidate();
    }
    for (; picture.rendered < picture.strokes.length; picture.rendered++) {
      const s = picture.strokes[picture.rendered];
      ctx.save();
      renderStroke(ctx, k, s);
      ctx.restore();
      picture.layer.invalidate(strokeBounds(s));
    }
  }

  function strokeBounds(s) {
    if (s.kind === 'line') return lineBounds(s);
    const m = s.width || 0;
    if (s.kind === 'circle') return [s.cx - s.radius - m, s.cy - s.radius - m, s.cx + s.radius + m, s.cy + s.radius + m];
    const metrics = metricsOf(s.font);
    return [s.x, s.y, s.x + s.advance + 1, s.y + metrics.ascent + metrics.descent];
  }

  function addStroke(s) {
    picture.strokes.push(s);
    schedulePaint();
  }

  // ---- What the program calls (library.js) ----

  return {
    form: function (caption, faceName, width, height, back, fontPixels) {
      document.title = caption;
      const root = document.createElement('div');
      root.id = 'Form1';
      root.className = 'form';
      root.style.width = width + 'px';
      root.style.height = height + 'px';
      root.style.background = css(back);
      const canvas = canvasOf(width, height);
      canvas.className = 'items';
      root.appendChild(canvas);
      form = { root: root, width: width, height: height, fontFamily: FACE + ', "' + faceName + '", sans-serif',
        layer: new Layer(canvas, width, height, css(back)) };
      root.style.font = fontOf(fontPixels, false);
      root.hidden = true;
      document.body.appendChild(root);
      window.addEventListener('resize', fit);
    },

    picture: function (name, left, top, width, height, border, back, tab, spoken) {
      const box = document.createElement('div');
      box.className = 'picture';
      place(box, left, top, width, height);
      // A figure, not an image: the text boxes inside it stay within reach.
      box.setAttribute('role', 'figure');
      box.setAttribute('aria-label', spoken);
      const client = document.createElement('div');
      client.className = 'client';
      const w = width - 2 * border, h = height - 2 * border;
      place(client, border, border, w, h);
      // The drawing is kept off the page and shown with the items above it.
      const drawing = document.createElement('canvas');
      const items = canvasOf(w, h);
      items.className = 'items';
      client.appendChild(items);
      box.appendChild(client);
      form.root.appendChild(box);
      picture = { box: box, client: client, drawing: drawing, back: css(back), strokes: [], rendered: -1,
        clientArea: { left: left + border, top: top + border, width: w, height: h, border: border },
        layer: new Layer(items, w, h, null, drawing) };
      return addControl(box, name, tab);
    },

    button: function (name, left, top, width, height, caption, faceColour, tab) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = faceColour < 0 ? 'button' : 'button graphical';
      if (faceColour >= 0) {
        b.style.setProperty('--face', css(faceColour));
        b.style.setProperty('--face-light', css(lighter(faceColour)));
      }
      place(b, left, top, width, height);
      b.textContent = caption;
      const id = addControl(b, name, tab);
      b.addEventListener('click', function () { queueClick(id); });
      form.root.appendChild(b);
      return id;
    },

    check: function (name, left, top, size, back, tab, spoken) {
      const c = document.createElement('input');
      c.type = 'checkbox';
      c.className = 'check';
      place(c, left, top, size, size);
      c.style.backgroundColor = css(back);
      c.setAttribute('aria-label', spoken);
      form.root.appendChild(c);
      return addControl(c, name, tab);
    },

    text: function (name, container, width, height, text, alignRight, fontPixels, bold, tab, spoken) {
      const t = document.createElement('input');
      t.type = 'text';
      t.className = 'text';
      t.value = text;
      t.spellcheck = false;
      t.autocomplete = 'off';
      t.style.width = width + 'px';
      t.style.height = height + 'px';
      t.style.font = fontOf(fontPixels, bold);
      t.style.textAlign = alignRight ? 'right' : 'left';
      t.setAttribute('aria-label', spoken);
      parentOf(container).appendChild(t);
      return addControl(t, name, tab);
    },

    combo: function (name, left, top, width, height, text, items, fontPixels, tab, spoken) {
      const box = document.createElement('div');
      box.className = 'combo';
      place(box, left, top, width, height);
      box.style.font = fontOf(fontPixels, false);
      const input = document.createElement('input');
      input.type = 'text';
      input.value = text;
      input.spellcheck = false;
      input.autocomplete = 'off';
      input.setAttribute('role', 'combobox');
      input.setAttribute('aria-label', spoken);
      input.setAttribute('aria-autocomplete', 'none');
      input.setAttribute('aria-expanded', 'false');
      input.setAttribute('aria-controls', name + '-list');
      const drop = document.createElement('button');
      drop.type = 'button';
      drop.className = 'drop';
      drop.tabIndex = -1;
      drop.setAttribute('aria-hidden', 'true');
      const list = document.createElement('ul');
      list.id = name + '-list';
      list.className = 'list';
      list.setAttribute('role', 'listbox');
      list.hidden = true;
      const combo = new Combo(input, list, items);
      items.forEach(function (item, n) {
        const option = document.createElement('li');
        option.id = name + '-item-' + n;
        option.setAttribute('role', 'option');
        option.textContent = item;
        option.addEventListener('mousedown', function (e) { e.preventDefault(); });
        option.addEventListener('click', function () { combo.choose(n); });
        list.appendChild(option);
      });
      drop.addEventListener('mousedown', function (e) { e.preventDefault(); });
      drop.addEventListener('click', function () {
        if (combo.isOpen()) combo.close(); else combo.open();
        input.focus();
      });
      input.addEventListener('keydown', function (e) { combo.key(e); });
      input.addEventListener('blur', function () { combo.close(); });
      box.appendChild(input);
      box.appendChild(drop);
      box.appendChild(list);
      form.root.appendChild(box);
      return addControl(input, name, tab);
    },

    label: function (number, left, top, width, height, caption, back, fore, fontPixels, bold) {
      const font = fontOf(fontPixels, bold);
      const box = { left: left, top: top, width: width, height: height };
      form.layer.add({ number: number, bounds: function () { return boxBounds(box); }, paint: function (ctx, k) {
        fillBox(ctx, k, left, top, left + width, top + height, css(back < 0 ? 0xFFFFFF : back));
        ctx.beginPath();
        ctx.rect(Math.round(left * k), Math.round(top * k), Math.round(width * k), Math.round(height * k));
        ctx.clip();
        drawText(ctx, k, caption, left, top, font, css(fore < 0 ? 0 : fore), width);
      } });
    },

    line: function (number, container, x1, y1, x2, y2, colour, width, dashed) {
      const it = { number: number, x1: x1, y1: y1, x2: x2, y2: y2, colour: css(colour < 0 ? 0 : colour),
        width: width, dashed: dashed, layer: layerOf(container) };
      it.paint = function (ctx, k) { paintLine(ctx, k, it); };
      it.bounds = function () { return lineBounds(it); };
      it.layer.add(it);
      controls.push(it);
      return controls.length - 1;
    },

    shape: function (number, left, top, width, height, circle, outlined, outline, fill) {
      const it = { number: number, left: left, top: top, width: width, height: height, circle: circle,
        outline: outlined ? css(outline < 0 ? 0 : outline) : null, fill: css(fill < 0 ? 0xFFFFFF : fill) };
      it.paint = function (ctx, k) { paintShape(ctx, k, it); };
      it.bounds = function () { return boxBounds(it); };
      it.layer = form.layer;
      form.layer.add(it);
      controls.push(it);
      return controls.length - 1;
    },

    image: function (number, left, top, width, height, resource) {
      // The program names its pictures as resources; the page carries them beside itself.
      const img = new Image();
      img.src = resource.substring(resource.lastIndexOf('/') + 1);
      loads.push(img.decode().catch(function () {}));
      const box = { left: left, top: top, width: width, height: height };
      img.addEventListener('load', function () { form.layer.invalidate(boxBounds(box)); });
      let stretched = null;  // the picture stretched once for the present scale
      form.layer.add({ number: number, bounds: function () { return boxBounds(box); }, paint: function (ctx, k) {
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
    },

    show: function () {
      form.root.hidden = false;
      fit();
      let first = null;
      for (const el of controls) {
        if (el instanceof HTMLElement && (!first || el.tabIndex < first.tabIndex)) first = el;
      }
      Promise.all(loads).then(function () {
        if (facts.closed) return;
        paintNow();
        if (first) first.focus({ preventScroll: true });
        facts.ready = true;
      });
    },

    setEnabled: function (id, enabled) { controls[id].disabled = !enabled; },
    checked: function (id) { return controls[id].checked; },
    setChecked: function (id, checked) { controls[id].checked = checked; },
    value: function (id) { return controls[id].value; },
    setValue: function (id, text) { controls[id].value = text; },
    place: function (id, left, top) {
      pendingPlaces.set(id, [left, top]);
      schedulePaint();
    },
    moveLine: function (id, x1, y1, x2, y2) {
      const it = controls[id];
      it.layer.invalidate(it.bounds());
      Object.assign(it, { x1: x1, y1: y1, x2: x2, y2: y2 });
      it.layer.invalidate(it.bounds());
    },
    moveShape: function (id, left, top) {
      const it = controls[id];
      it.layer.invalidate(it.bounds());
      Object.assign(it, { left: left, top: top });
      it.layer.invalidate(it.bounds());
    },

    canvasClear: function () {
      picture.strokes = [];
      picture.rendered = -1;
      schedulePaint();
    },
    canvasLine: function (id, x1, y1, x2, y2, colour, width) {
      addStroke({ kind: 'line', x1: x1, y1: y1, x2: x2, y2: y2, colour: css(colour), width: width });
    },
    canvasCircle: function (id, cx, cy, radius, width, outline, filled, fill) {
      addStroke({ kind: 'circle', cx: cx, cy: cy, radius: radius, width: width, outline: css(outline),
        filled: filled, fill: css(fill) });
    },
    canvasText: function (id, x, y, text, fontPixels, colour) {
      const font = fontOf(fontPixels, false);
      const m = metricsOf(font);
      addStroke({ kind: 'text', x: x, y: y, text: text, font: font, colour: css(colour), advance: advanceOf(text, font) });
      return m.ascent + m.descent;
    },

    sleep: function (limitMs, wake) {
      stats.sleeps++;
      if (limitMs > 0) quickRun = limitMs <= QUICK_DELAY_MS;
      // Waiting for the user (idle, or at a checkpoint): show everything now.
      if (limitMs < 0 && paintPending && facts.ready) paintNow();
      sleeper = { due: limitMs < 0 ? Infinity : Math.floor(performance.now()) + limitMs, wake: wake, timer: 0 };
      nextTurn();
    },
    nextClick: function () { return clicks.length > 0 ? clicks.shift() : -1; },
    setDepth: function (depth) {
      // When the outermost handler started and ended, for measuring how long a run takes.
      if (facts.depth === 0 && depth > 0) stats.startedMs = performance.now();
      if (depth === 0) stats.endedMs = performance.now();
      facts.depth = depth;
    },

    close: function () {
      facts.closed = true;
      sleeper = null;
      clicks.length = 0;
      const note = document.createElement('p');
      note.className = 'closed';
      note.textContent = CLOSED_NOTE;
      form.root.replaceWith(note);
    },
  };

  // A lighter shade of a face colour for the inner edge of a raised border:
  // its brightness up by 15 %, and past full brightness paler instead.
  function lighter(rgb) {
    const r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    const max = Math.max(r, g, b), min = Math.min(r, g, b);
    let v = max, s = max === 0 ? 0 : Math.round(255 * (max - min) / max);
    let h = 0;
    if (max !== min) {
      const d = max - min;
      if (max === r) h = ((g - b) / d + 6) % 6;
      else if (max === g) h = (b - r) / d + 2;
      else h = (r - g) / d + 4;
    }
    v = Math.floor(v * 115 / 100);
    if (v > 255) {
      s = Math.max(0, s - (v - 255));
      v = 255;
    }
    const c = v * s / 255, x = c * (1 - Math.abs((h % 2) - 1)), m = v - c;
    const sector = Math.min(5, Math.floor(h));
    const rgbOf = [[c, x, 0], [x, c, 0], [0, c, x], [0, x, c], [x, 0, c], [c, 0, x]][sector];
    return (Math.round(rgbOf[0] + m) << 16) | (Math.round(rgbOf[1] + m) << 8) | Math.round(rgbOf[2] + m);
  }
})();
