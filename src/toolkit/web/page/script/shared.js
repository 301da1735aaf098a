// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's modules share: the window's parts, its scale, and the
// facts of the program's state that the page keeps.

// The face the page carries, loaded before the program starts.
export const FACE = 'hirei-face';

export const facts = { ready: false, closed: false };
// How the program's waits went, and how its changes were shown: counted in
// the test build alone (HIREI_PAGE_TEST), for its hooks.
export const stats = HIREI_PAGE_TEST ? { sleeps: 0, timers: 0, turns: 0, lateMs: 0, startedMs: 0, endedMs: 0,
  frames: 0, longestFrameWaitMs: 0 } : null;

export const page = {
  form: null,       // { root, width, height, fontFamily, layer }
  picture: null,    // the picture box: { box, client, drawing, layer, strokes, rendered, clientArea, back }
  controls: [],     // elements and graphic items, by the number the program knows them by
  tabOrder: [],     // the controls' { tab, el, holder }, by their tab positions once laid out
  texts: [],        // the text boxes, placed by their transforms
  loads: [],        // pictures still loading
  scale: 1,         // layout pixels to CSS pixels
};

// The page's version, as the build writes it into the address of the
// page's script: the files the page loads itself are asked for as of that
// version, so that no copy a browser keeps of another version's file (a
// picture, a face) is taken for them. Opened from its folder, none; nor
// where there is no document, as in the tests that load the modules in Node.
const VERSION = typeof document !== 'undefined' && document.currentScript ? new URL(document.currentScript.src).search : '';
export function versioned(name) { return name + VERSION; }

export function css(colour) { return '#' + (colour >>> 0).toString(16).padStart(6, '0'); }
export function fontOf(pixels, bold) { return (bold ? 'bold ' : '') + pixels + 'px ' + page.form.fontFamily; }
export function deviceScale() { return page.scale * (window.devicePixelRatio || 1); }

export function place(el, left, top, width, height) {
  el.style.left = left + 'px';
  el.style.top = top + 'px';
  if (width !== undefined) {
    el.style.width = width + 'px';
    el.style.height = height + 'px';
  }
}

// The device pixels from the one holding a layout point to the one holding
// a point further on: a canvas that spans them shows its pixels one for one,
// at any scale, rather than resampled and blurred.
export function devicePixels(from, length) {
  const k = deviceScale();
  return Math.round((from + length) * k) - Math.round(from * k);
}

// A canvas at (left, top) of the form, width x height layout pixels, sized
// to the device pixels it spans; in CSS pixels of its container.
export function sizeCanvas(canvas, left, top, width, height) {
  const k = deviceScale();
  canvas.width = devicePixels(left, width);
  canvas.height = devicePixels(top, height);
  canvas.style.width = canvas.width / k + 'px';
  canvas.style.height = canvas.height / k + 'px';
}
