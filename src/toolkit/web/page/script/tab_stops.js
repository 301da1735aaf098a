// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A text box is a Tab stop only where some of it lies within its container:
// out of sight (the parked labels below gamen's client area) its focus could
// not be seen. It keeps its place in the Tab order for when it comes back.

import { page } from './shared.js';

export function keepTabStopInSight(el) {
  const area = el.container === 0 ? page.form : page.picture.clientArea;
  const [left, top] = el.at, width = parseFloat(el.style.width), height = parseFloat(el.style.height);
  const inSight = left < area.width && top < area.height && left + width > 0 && top + height > 0;
  if (!inSight && !('tabStop' in el)) {
    el.tabStop = el.getAttribute('tabindex');
    el.tabIndex = -1;
  } else if (inSight && 'tabStop' in el) {
    if (el.tabStop === null) el.removeAttribute('tabindex');
    else el.setAttribute('tabindex', el.tabStop);
    delete el.tabStop;
  }
}
