// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calls the C++ side makes into the page (page_calls.h): each reads its
// texts out of the program's memory and hands over to page.js.

mergeInto(LibraryManager.library, {
  hirei_layout: function (json, length) { HireiPage.layout(JSON.parse(UTF8ToString(json, length))); },
  hirei_caption_width: function (label) { return HireiPage.captionWidth(label); },
  hirei_narrow_caption: function (label, narrowing) { HireiPage.narrowCaption(label, narrowing); },
  hirei_show: function () { HireiPage.show(); },

  hirei_set_enabled: function (control, enabled) { HireiPage.setEnabled(control, enabled !== 0); },
  hirei_checked: function (control) { return HireiPage.checked(control) ? 1 : 0; },
  hirei_set_checked: function (control, checked) { HireiPage.setChecked(control, checked !== 0); },
  hirei_set_value: function (control, text, textLength) { HireiPage.setValue(control, UTF8ToString(text, textLength)); },
  hirei_value: function (control) {
    const text = HireiPage.value(control);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  hirei_value__deps: ['malloc'],
  hirei_place: function (control, left, top) { HireiPage.place(control, left, top); },
  hirei_move_line: function (item, x1, y1, x2, y2, banded, left, top, right, bottom) {
    HireiPage.moveLine(item, x1, y1, x2, y2, banded !== 0 ? [left, top, right, bottom] : null);
  },
  hirei_move_shape: function (item, left, top) { HireiPage.moveShape(item, left, top); },
  hirei_page_keys: function (control, on) { HireiPage.givePageKeys(control, on !== 0); },
  hirei_say: function (text, textLength) { HireiPage.say(UTF8ToString(text, textLength)); },

  hirei_canvas_clear: function (canvas) { HireiPage.canvasClear(canvas); },
  hirei_canvas_line: function (canvas, x1, y1, x2, y2, colour, width) {
    HireiPage.canvasLine(canvas, x1, y1, x2, y2, colour, width);
  },
  hirei_canvas_circle: function (canvas, cx, cy, radius, width, outline, filled, fill) {
    HireiPage.canvasCircle(canvas, cx, cy, radius, width, outline, filled !== 0, fill);
  },
  hirei_canvas_text: function (canvas, x, y, text, textLength, fontPixels, colour) {
    return HireiPage.canvasText(canvas, x, y, UTF8ToString(text, textLength), fontPixels, colour);
  },

  hirei_now: function () { return HireiPage.counter(); },
  hirei_wake_after: function (afterMs) { return HireiPage.wakeAfter(afterMs) ? 1 : 0; },
  hirei_no_wake: function () { HireiPage.cancelWake(); },
  hirei_close: function () { HireiPage.close(); },
});
