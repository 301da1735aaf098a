// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Controls: the window's elements made from the layout's rows (the picture
// box, buttons, check boxes, text boxes and the speed box), and what the
// program asks of them.

import { click } from './program.js';
import { placeText } from './frames.js';
import { ItemLayer } from './item_layer.js';
import { keepTabStopInSight } from './tab_stops.js';
import { css, fontOf, page, place } from './shared.js';

// holder: what lies in the form for the control (el, or what holds it).
// The Tab order is the document's: the layout (layout.js) puts the holders
// in the order of their tab positions.
function addControl(el, row, holder) {
  el.id = row.name;
  page.controls[row.id] = el;
  page.tabOrder.push({ tab: row.tab, el: el, holder: holder || el });
}

// A text box in the picture box lies in a clip of its own over the client
// area: it then takes its place in the document's order, which the picture
// box's own children would not. The clip lets the clicks through to what
// lies beneath, and the box takes its own.
function holderOf(container) {
  if (container === 0) return null;
  const clip = document.createElement('div');
  clip.className = 'client holder';
  page.picture.holders.push(clip);
  return clip;
}

export function makePicture(r) {
  const box = document.createElement('div');
  box.className = 'picture';
  place(box, r.left, r.top, r.width, r.height);
  box.setAttribute('role', 'figure');
  box.tabIndex = 0;
  box.setAttribute('aria-label', r.spoken);
  const client = document.createElement('div');
  client.className = 'client';
  const w = r.width - 2 * r.border, h = r.height - 2 * r.border;
  place(client, r.border, r.border, w, h);
  // The drawing lies below the items, and both below the text boxes.
  const drawing = document.createElement('canvas');
  drawing.className = 'drawing';
  drawing.setAttribute('aria-hidden', 'true');
  const items = document.createElement('div');
  items.className = 'items';
  client.appendChild(drawing);
  client.appendChild(items);
  box.appendChild(client);
  page.picture = { box: box, client: client, drawing: drawing, back: css(r.back), strokes: [], rendered: -1,
    clientArea: { left: r.left + r.border, top: r.top + r.border, width: w, height: h, border: r.border },
    layer: new ItemLayer(items), holders: [] };
  addControl(box, r);
}

export function makeButton(r) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = r.face < 0 ? 'button' : 'button graphical';
  if (r.face >= 0) {
    b.style.setProperty('--face', css(r.face));
    b.style.setProperty('--face-light', css(r.faceLight));
  }
  place(b, r.left, r.top, r.width, r.height);
  b.textContent = r.caption;
  addControl(b, r);
  b.addEventListener('click', function () { click(r.id); });
}

export function makeCheck(r) {
  const c = document.createElement('input');
  c.type = 'checkbox';
  c.className = 'check';
  place(c, r.left, r.top, r.width, r.height);
  c.style.backgroundColor = css(r.back);
  c.setAttribute('aria-label', r.spoken);
  addControl(c, r);
}

export function makeText(r) {
  const t = document.createElement('input');
  t.type = 'text';
  t.className = 'text';
  t.value = r.text;
  t.spellcheck = false;
  t.autocomplete = 'off';
  // Placed by its transform, which the program changes as it moves the box.
  t.style.width = r.width + 'px';
  t.style.height = r.height + 'px';
  placeText(t, r.left, r.top);
  page.texts.push(t);
  t.style.font = fontOf(r.fontPixels, r.bold);
  t.style.textAlign = r.alignRight ? 'right' : 'left';
  t.setAttribute('aria-label', r.spoken);
  const holder = holderOf(r.container);
  if (holder) holder.appendChild(t);
  addControl(t, r, holder);
  t.container = r.container;
  keepTabStopInSight(t);
}

export function makeCombo(r) {
  const box = document.createElement('div');
  box.className = 'combo';
  place(box, r.left, r.top, r.width, r.height);
  box.style.font = fontOf(r.fontPixels, false);
  const input = document.createElement('input');
  input.type = 'text';
  input.value = r.text;
  input.spellcheck = false;
  input.autocomplete = 'off';
  input.setAttribute('role', 'combobox');
  input.setAttribute('aria-label', r.spoken);
  input.setAttribute('aria-autocomplete', 'none');
  input.setAttribute('aria-expanded', 'false');
  input.setAttribute('aria-controls', r.name + '-list');
  const drop = document.createElement('button');
  drop.type = 'button';
  drop.className = 'drop';
  drop.tabIndex = -1;
  drop.setAttribute('aria-hidden', 'true');
  const list = document.createElement('ul');
  list.id = r.name + '-list';
  list.className = 'list';
  list.setAttribute('role', 'listbox');
  list.hidden = true;
  const combo = new Combo(input, list, r.items);
  r.items.forEach(function (item, n) {
    const option = document.createElement('li');
    option.id = r.name + '-item-' + n;
    option.setAttribute('role', 'option');
    option.textContent = item;
    option.addEventListener('mousedown', function (e) { e.preventDefault(); });
    option.addEventListener('click', function () { combo.choose(n); });
    list.appendChild(option);
  });
  drop.addEventListener('mousedown', function (e) { e.preventDefault(); });
  drop.addEventListener('click', function () {
    if (combo.isOpen()) combo.close(); else combo.open();
    input.focus({ preventScroll: true });
  });
  input.addEventListener('keydown', function (e) { combo.key(e); });
  input.addEventListener('blur', function () { combo.close(); });
  box.appendChild(input);
  box.appendChild(drop);
  box.appendChild(list);
  addControl(input, r, box);
}

// The speed box's list.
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
  this.input.focus({ preventScroll: true });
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
