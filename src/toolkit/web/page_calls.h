// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the C++ side asks of the page's script (library.js). Texts are UTF-8
// with their length in bytes; colours are 0xRRGGBB, -1 for the system's;
// a control or item is named by the number the page gave it when it was made.

#include <cstdint>

extern "C" {

void hirei_form(const char* caption, int captionLength, const char* face, int faceLength, int width, int height,
                std::int32_t back, int fontPixels);
// Containers: 0 the form, 1 the picture box.
int hirei_picture(const char* name, int nameLength, int left, int top, int width, int height, int border,
                  std::int32_t back, int tab, const char* spoken, int spokenLength);
int hirei_button(const char* name, int nameLength, int left, int top, int width, int height, const char* caption,
                 int captionLength, std::int32_t face, int tab);
int hirei_check(const char* name, int nameLength, int left, int top, int size, std::int32_t back, int tab,
                const char* spoken, int spokenLength);
int hirei_text(const char* name, int nameLength, int container, int width, int height, const char* text,
               int textLength, int alignRight, int fontPixels, int bold, int tab, const char* spoken,
               int spokenLength);
int hirei_combo(const char* name, int nameLength, int left, int top, int width, int height, const char* text,
                int textLength, const char* items, int itemsLength, int fontPixels, int tab, const char* spoken,
                int spokenLength);
void hirei_label(int number, double left, double top, double width, double height, const char* caption,
                 int captionLength, std::int32_t back, std::int32_t fore, int fontPixels, int bold);
int hirei_line(int number, int container, double x1, double y1, double x2, double y2, std::int32_t colour,
               double width, int dashed);
int hirei_shape(int number, double left, double top, double width, double height, int circle, int outlined,
                std::int32_t outline, std::int32_t fill);
void hirei_image(int number, double left, double top, double width, double height, const char* resource,
                 int resourceLength);
void hirei_show();

void hirei_set_enabled(int control, int enabled);
int hirei_checked(int control);
void hirei_set_checked(int control, int checked);
void hirei_set_value(int control, const char* text, int textLength);
// The text of a text box or of the speed box's edit field, made with malloc.
char* hirei_value(int control);
void hirei_place(int control, int left, int top);
void hirei_move_line(int item, double x1, double y1, double x2, double y2);
void hirei_move_shape(int item, double left, double top);

void hirei_canvas_clear(int canvas);
void hirei_canvas_line(int canvas, double x1, double y1, double x2, double y2, std::int32_t colour, double width);
void hirei_canvas_circle(int canvas, double cx, double cy, double radius, double width, std::int32_t outline,
                         int filled, std::int32_t fill);
// Gives back the line spacing of the font, in pixels.
double hirei_canvas_text(int canvas, double x, double y, const char* text, int textLength, int fontPixels,
                         std::int32_t colour);

double hirei_now();
// Lets the browser run until a click is queued or limitMs have passed on the
// counter (-1: no limit; 0: one turn of the browser's loop).
void hirei_sleep(double limitMs);
// The button of the oldest queued click, taken from the queue; -1 when none is queued.
int hirei_next_click();
void hirei_depth(int depth);
void hirei_close();
}
