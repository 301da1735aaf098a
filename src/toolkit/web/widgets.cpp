// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/widgets.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolkit/dot_pixels.h"
#include "toolkit/font_size.h"
#include "toolkit/line_pixels.h"
#include "toolkit/web/page_calls.h"

namespace toolkit::web {

namespace {

// Carries the program's changes to controls and drawings over to the page under each one's number,
// and brings clicks back. A click arrives as a bare number: clicked looks it up in the table that
// listen filled, and click then runs that button's handler. The table holds plain pointers, so a
// listed button must keep its address for as long as clicks can arrive.
std::vector<ButtonWidget*>& Listening()
{
    static std::vector<ButtonWidget*> buttons;
    return buttons;
}

}  // namespace

void ButtonWidget::setEnabled(bool enabled)
{
    enabled_ = enabled;
    hirei_set_enabled(id_, enabled ? 1 : 0);
}

void ButtonWidget::click()
{
    if (!enabled_ || !handler_)
        return;
    handler_();
}

void ButtonWidget::listen(ButtonWidget& button)
{
    auto& buttons = Listening();
    // The number is the index: if button 3 is listed first, the table gets four entries and 0 to 2
    // stay null.
    if (buttons.size() <= static_cast<std::size_t>(button.id_))
        buttons.resize(button.id_ + 1, nullptr);
    buttons[button.id_] = &button;
}

ButtonWidget* ButtonWidget::clicked(int id)
{
    const auto& buttons = Listening();
    // Null also for a number inside the table that no button took, so the caller must test the
    // result.
    return id >= 0 && static_cast<std::size_t>(id) < buttons.size() ? buttons[id] : nullptr;
}

std::string InputWidget::text() const
{
    char* value = hirei_value(id_);
    std::string text(value);
    std::free(value);
    return text;
}

void InputWidget::setText(std::string_view text) { hirei_set_value(id_, text.data(), static_cast<int>(text.size())); }

void TextWidget::setPlace(double left, double top)
{
    left_ = left;
    top_ = top;
    hirei_place(id(), static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
}

void LineItem::setLine(const LinePoints& line)
{
    if (line.x1 == line_.x1 && line.y1 == line_.y1 && line.x2 == line_.x2 && line.y2 == line_.y2)
        return;
    line_ = line;
    const auto b = band();
    hirei_move_line(id_, line.x1, line.y1, line.x2, line.y2, b ? 1 : 0, b ? b->left : 0, b ? b->top : 0,
                    b ? b->right : 0, b ? b->bottom : 0);
}

std::optional<PixelBox> LineItem::band() const
{
    return dashed_ ? std::nullopt : LineBand(line_, width_);
}

void ShapeItem::setTop(double top)
{
    if (top == top_)
        return;
    top_ = top;
    hirei_move_shape(id_, left_, top_);
}

void CanvasWidget::clear()
{
    x_ = y_ = 0;
    hirei_canvas_clear(id_);
}

void CanvasWidget::drawLine(double x1, double y1, double x2, double y2, int colour)
{
    hirei_canvas_line(id_, x1, y1, x2, y2, colour, kLineWidth);
}

void CanvasWidget::drawCircle(double cx, double cy, double radius)
{
    hirei_canvas_circle(id_, cx, cy, radius, kLineWidth, kFore, fillSolid_ ? 1 : 0, kFill);
}

void CanvasWidget::printText(std::string_view text)
{
    const double spacing = hirei_canvas_text(id_, x_, y_, text.data(), static_cast<int>(text.size()),
                                             PixelsOfPoints(static_cast<float>(fontPoints_)), kFore);
    // Like a line printer: the next text would start on the following line.
    x_ = 0;
    // After a text at (40, 10) with spacing 15 the next starts at (0, 25), so keeping the column
    // needs a moveTo.
    y_ += spacing;
}

}  // namespace toolkit::web

// The page asks for a dot's device pixels as it draws it, at the scale it
// shows the picture at: its place, then its pixels row by row, each a
// DotPixel, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int32_t* hirei_dot_pixels(double cx, double cy, double radius,
                                                                     double penWidth, int filled, double scale)
{
    static std::vector<std::int32_t> answer;
    const toolkit::DotPixels dot = toolkit::DotPixelsOf(cx, cy, radius, penWidth, filled != 0, scale);
    answer.assign(4 + (dot.pixels.size() + 3) / 4, 0);
    answer[0] = dot.left;
    answer[1] = dot.top;
    answer[2] = dot.width;
    answer[3] = dot.height;
    std::memcpy(answer.data() + 4, dot.pixels.data(), dot.pixels.size());
    return answer.data();
}

// The same for a drawn line: the number of its rows, then each row, its
// first pixel and the pixel past its last.
extern "C" EMSCRIPTEN_KEEPALIVE const std::int32_t* hirei_line_pixels(double x1, double y1, double x2, double y2,
                                                                      double width, double scale)
{
    static std::vector<std::int32_t> answer;
    const std::vector<toolkit::PixelSpan> spans = toolkit::RoundLinePixels(x1, y1, x2, y2, width, scale);
    answer.assign(1, static_cast<std::int32_t>(spans.size()));
    for (const toolkit::PixelSpan& span : spans)
        answer.insert(answer.end(), {span.row, span.left, span.right});
    return answer.data();
}
