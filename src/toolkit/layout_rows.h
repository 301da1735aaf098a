#pragma once

// The vocabulary of a window's layout table: one row type per kind of control,
// with the columns the layout gives for that kind. The window is built by
// walking these rows; nothing about a control is set anywhere else.

#include <span>
#include <string_view>

#include "toolkit/colour.h"

namespace toolkit {

enum class Container { Form, Gamen };
enum class Align { Left, Right };
enum class LineStyle { Solid, Dashed };
enum class ShapeKind { Rectangle, Circle };

// Font sizes are in points at 96 dots per inch, as the layout lists them;
// the toolkit turns them into whole pixels.
struct FontSpec {
    float points;
    bool bold = false;
};

struct ButtonRow {
    int number;
    std::string_view name;
    float left, top, width, height;
    std::string_view caption;
    bool graphical;
    Rgb back;  // face colour of a graphical button
    int tab;
};

struct CheckRow {
    int number;
    std::string_view name;
    float left, top;
    std::string_view caption;
    int tab;
    std::string_view namedBy;  // the caption of the label that names the box
};

struct LabelRow {
    int number;
    std::string_view name;
    float left, top, width, height;
    std::string_view caption;
    Rgb back, fore;
    FontSpec font;
    bool autoSize;
    int tab;
};

struct TextRow {
    int number;
    std::string_view name;
    Container in;
    float left, top, width, height;
    std::string_view text;
    Align align;
    FontSpec font;
    int tab;
    std::string_view accessibleName;
};

struct ComboRow {
    int number;
    std::string_view name;
    float left, top, width, height;
    std::string_view text;
    std::span<const std::string_view> items;
    FontSpec font;
    int tab;
    std::string_view accessibleName;
};

struct PictureRow {
    int number;
    std::string_view name;
    float left, top, width, height;  // outer rectangle, border included
    int border;                      // sunken border width on every side
    Rgb back;
    int tab;
    std::string_view accessibleName;
};

struct LineRow {
    int number;
    std::string_view name;
    int index;  // element of a control array, or -1
    Container in;
    float x1, y1, x2, y2;
    Rgb colour;
    float width;
    LineStyle style;
};

struct ShapeRow {
    int number;
    std::string_view name;
    int index;
    float left, top, width, height;
    ShapeKind kind;
    bool hasOutline;  // false: fill only
    Rgb outline;
    Rgb fill;
};

struct ImageRow {
    int number;
    std::string_view name;
    float left, top, width, height;
    std::string_view resource;  // picture stretched to the box
};

struct FormRow {
    std::string_view name;
    std::string_view caption;
    int clientWidth, clientHeight;
    int screenLeft, screenTop;  // top-left of the client area on the screen
    Rgb back;
    std::string_view fontFace;
    FontSpec defaultFont;
};

struct FormLayout {
    FormRow form;
    std::span<const ButtonRow> buttons;
    std::span<const CheckRow> checks;
    std::span<const LabelRow> labels;
    std::span<const TextRow> texts;
    std::span<const ComboRow> combos;
    std::span<const PictureRow> pictures;
    std::span<const LineRow> lines;
    std::span<const ShapeRow> shapes;
    std::span<const ImageRow> images;
};

}  // namespace toolkit
