// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The controls and graphic items of the page. Each is the C++ half of an
// element the page's script made; it keeps what the program reads back (a
// place, an end point, the enabled state) and forwards every change.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/line_band.h"
#include "toolkit/line_points.h"

namespace toolkit::web {

class ButtonWidget {
public:
    explicit ButtonWidget(int id) : id_(id) {}
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void onClick(std::function<void()> handler) { handler_ = std::move(handler); }
    int id() const { return id_; }
    // Runs the click handler unless the button is disabled.
    void click();

    // The page names a clicked button by its number; the click comes here.
    static void listen(ButtonWidget& button);
    static ButtonWidget* clicked(int id);

private:
    int id_;
    bool enabled_ = true;
    std::function<void()> handler_;
};

// A check box, a text box or the speed box: what the user types or ticks
// lives in the page, and is read from there each time.
class InputWidget {
public:
    explicit InputWidget(int id) : id_(id) {}
    int id() const { return id_; }
    std::string text() const;
    void setText(std::string_view text);

private:
    int id_;
};

class CheckWidget : public InputWidget {
public:
    using InputWidget::InputWidget;
};

class ComboWidget : public InputWidget {
public:
    using InputWidget::InputWidget;
};

class TextWidget : public InputWidget {
public:
    TextWidget(int id, double left, double top) : InputWidget(id), left_(left), top_(top) {}
    // Kept as given, shown at the nearest whole pixel.
    void setPlace(double left, double top);
    double left() const { return left_; }
    double top() const { return top_; }

private:
    double left_, top_;
};

using toolkit::LinePoints;

class LineItem {
public:
    LineItem(int id, LinePoints line, double width, bool dashed) : id_(id), line_(line), width_(width), dashed_(dashed) {}
    const LinePoints& line() const { return line_; }
    void setLine(const LinePoints& line);
    // The rectangle the page fills for the line where it is one (toolkit/line_band.h).
    std::optional<PixelBox> band() const;

private:
    int id_;
    LinePoints line_;
    double width_;
    bool dashed_;
};

class ShapeItem {
public:
    ShapeItem(int id, double left, double top) : id_(id), left_(left), top_(top) {}
    double left() const { return left_; }
    double top() const { return top_; }
    void setTop(double top);

private:
    int id_;
    double left_, top_;
};

// The drawing of a picture box: the page keeps and repaints what is drawn;
// the pen's state (position, font, filling) is kept here.
class CanvasWidget {
public:
    CanvasWidget(int id, double fontPoints) : id_(id), fontPoints_(fontPoints) {}
    void clear();
    void drawLine(double x1, double y1, double x2, double y2, int colour);
    void drawCircle(double cx, double cy, double radius);
    void printText(std::string_view text);
    void setFillSolid() { fillSolid_ = true; }
    void moveTo(double x, double y) { x_ = x, y_ = y; }
    void setFontPoints(double points) { fontPoints_ = points; }
    bool fillSolid() const { return fillSolid_; }
    double fontPoints() const { return fontPoints_; }

private:
    static constexpr int kFore = 0x000000;
    static constexpr int kFill = 0x000000;
    static constexpr double kLineWidth = 2;

    int id_;
    double fontPoints_;
    bool fillSolid_ = false;
    double x_ = 0, y_ = 0;
};

// Every control of the window, by name (toolkit/control_names.h).
class FormWidget {
public:
    std::map<std::string, ButtonWidget, std::less<>> buttons;
    std::map<std::string, CheckWidget, std::less<>> checks;
    std::map<std::string, TextWidget, std::less<>> texts;
    std::map<std::string, ComboWidget, std::less<>> combos;
    std::map<std::string, CanvasWidget, std::less<>> pictures;
    std::map<std::string, LineItem, std::less<>> lines;
    std::map<std::string, ShapeItem, std::less<>> shapes;
};

}  // namespace toolkit::web
