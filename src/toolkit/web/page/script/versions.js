// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's versions, as its service worker (sw.js) keeps them: each load
// is one version whole. A new version the worker has fetched waits until
// this page has everything it loads; it then takes over, so that the next
// load is the new version, and a quiet notice offers to load it at once.
// Taking over earlier, it would answer the rest of this load from its own
// files.

import { facts } from './shared.js';

const NEW_VERSION = '新しい版があります';
const LOAD_IT = '再読み込み';

// Once the window has shown, the page loads nothing more.
function whenLoaded(then) {
  if (facts.ready) then();
  else document.addEventListener('hirei-ready', then, { once: true });
}

let offered = false;

function offer() {
  if (offered) return;
  offered = true;
  const notice = document.createElement('div');
  notice.className = 'new-version';
  notice.setAttribute('role', 'status');
  const text = document.createElement('span');
  text.textContent = NEW_VERSION;
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = LOAD_IT;
  button.addEventListener('click', function () { location.reload(); });
  notice.appendChild(text);
  notice.appendChild(button);
  document.body.appendChild(notice);
}

// The waiting version takes over; the notice shows once it has.
function takeOver(registration) {
  const waiting = registration.waiting;
  if (!waiting || facts.closed) return;
  function changed() {
    if (waiting.state === 'activated') offer();
  }
  waiting.addEventListener('statechange', changed);
  waiting.postMessage('take-over');
  changed();
}

// A version waiting when the page opened, or installed while it is open.
function watch(registration) {
  whenLoaded(function () { takeOver(registration); });
  registration.addEventListener('updatefound', function () {
    const installing = registration.installing;
    if (!installing) return;
    installing.addEventListener('statechange', function () {
      if (installing.state === 'installed') whenLoaded(function () { takeOver(registration); });
    });
  });
  // The browser looks for a new version as the page loads, when it sees
  // fit; asked here, the server is asked at every load.
  registration.update().catch(function () {});
}

export function keepVersions() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const workers = navigator.serviceWorker;
  window.addEventListener('load', function () {
    workers.register('sw.js', { updateViaCache: 'none' }).then(function (registration) {
      // The first version installs and takes over by itself.
      if (workers.controller) watch(registration);
    }).catch(function (e) {
      console.warn('the page is not kept for use offline: ' + e);
    });
  });
}
