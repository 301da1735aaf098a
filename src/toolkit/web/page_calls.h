// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the C++ side asks of the page's script (library.js). Texts are UTF-8
// with their length in bytes; colours are 0xRRGGBB, -1 for the system's;
// a control or item is named by the number the layout gave it.

#include <cstdint>

extern "C" {

// The whole window as a JSON text: the form, then each kind of control in
// layout order. Each control the program changes later carries an "id", the
// number the calls below name it by; containers are 0 the form, 1 the
// picture box.
void hirei_layout(const char* json, int length);
// A label's caption: how wide the page's face sets it, and how far it is narrowed.
double hirei_caption_width(int label);
void hirei_narrow_caption(int label, double narrowing);
void hirei_show();

void hirei_set_enabled(int control, int enabled);
int hirei_checked(int control);
void hirei_set_checked(int control, int checked);
void hirei_set_value(int control, const char* text, int textLength);
// The text of a text box or of the speed box's edit field, made with malloc.
char* hirei_value(int control);
void hirei_place(int control, int left, int top);
// banded: the line is one rectangle, from (left, top) to (right, bottom).
void hirei_move_line(int item, double x1, double y1, double x2, double y2, int banded, double left, double top,
                     double right, double bottom);
void hirei_move_shape(int item, double left, double top);
// While on, PageDown and the right arrow click the button, except where a text field has the focus.
void hirei_page_keys(int control, int on);
// Tells a screen reader the text through the page's live region.
void hirei_say(const char* text, int textLength);

void hirei_canvas_clear(int canvas);
void hirei_canvas_line(int canvas, double x1, double y1, double x2, double y2, std::int32_t colour, double width);
void hirei_canvas_circle(int canvas, double cx, double cy, double radius, double width, std::int32_t outline,
                         int filled, std::int32_t fill);
// Gives back the line spacing of the font, in pixels.
double hirei_canvas_text(int canvas, double x, double y, const char* text, int textLength, int fontPixels,
                         std::int32_t colour);

double hirei_now();
// Asks the page to call hirei_wake once the counter has gone on afterMs past
// the program's last reading (hirei_now) and the events queued by then have
// been handled (afterMs 0: once they have). Gives 0, asking nothing, where the
// wake is due already and no input waits for the page. A later call takes
// the place of this one.
int hirei_wake_after(double afterMs);
// Takes back the wake asked for, if any.
void hirei_no_wake();
void hirei_close();
}
