// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the page's window from its layout table: the page's script makes
// one element or graphic item per row, from the whole table handed over at once.

#include "toolkit/window.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/check_box.h"
#include "toolkit/control_names.h"
#include "toolkit/face_shade.h"
#include "toolkit/font_size.h"
#include "toolkit/label_fit.h"
#include "toolkit/stacking.h"
#include "toolkit/web/json_writer.h"
#include "toolkit/web/page_calls.h"
#include "toolkit/web/widgets.h"

namespace toolkit {

namespace {

using namespace toolkit::web;

// Turns the layout table into one JSON text for the page and, in the same pass, into the
// FormWidget entries through which the program reaches its controls afterwards. LevelsOf first
// works out how the graphic items stack; Build then numbers the rows from one counter, so that a
// control's id in the text and in its C++ widget agree. Captions are measured and narrowed only
// after hirei_layout has handed the text over, because those calls name labels by the ids it
// carries.
std::int32_t Colour(Rgb rgb) { return rgb == kSystemColour ? -1 : static_cast<std::int32_t>(rgb & 0xFFFFFFu); }

int Pixels(FontSpec font) { return PixelsOfPoints(font.points); }

// Drops the fraction, so 12.9 becomes 12; a caller that wants the nearest pixel has to round
// first.
int Whole(float v) { return static_cast<int>(v); }

constexpr int kFormContainer = 0;
constexpr int kPictureContainer = 1;

int ContainerOf(Container in) { return in == Container::Form ? kFormContainer : kPictureContainer; }

// The place of a windowed control, in whole layout pixels.
void Box(JsonWriter& json, float left, float top, float width, float height)
{
    json.number("left", Whole(left)).number("top", Whole(top)).number("width", Whole(width)).number("height", Whole(height));
}

// Each graphic item's level in its container's stacking order, 0 at the bottom.
std::map<int, int> LevelsOf(const FormLayout& layout)
{
    // Numbers are gathered per container, because stacking is decided only among items that share
    // one. Lines name their container; labels, shapes and images are put on the form.
    std::map<int, std::vector<int>> orders;
    for (const LabelRow& r : layout.labels)
        orders[kFormContainer].push_back(r.number);
    for (const LineRow& r : layout.lines)
        orders[ContainerOf(r.in)].push_back(r.number);
    for (const ShapeRow& r : layout.shapes)
        orders[kFormContainer].push_back(r.number);
    for (const ImageRow& r : layout.images)
        orders[kFormContainer].push_back(r.number);
    std::map<int, int> levels;
    for (auto& [container, numbers] : orders) {
        // LiesBelow puts larger numbers first: 3, 7 and 5 in one container become 7, 5, 3 and get
        // levels 0, 1 and 2, which leaves 3 on top.
        std::stable_sort(numbers.begin(), numbers.end(), LiesBelow);
        // Levels start from 0 again in each container, but the result is keyed by the row's number
        // alone, so numbers must differ across containers too.
        for (std::size_t level = 0; level < numbers.size(); ++level)
            levels[numbers[level]] = static_cast<int>(level);
    }
    return levels;
}

// The window's whole layout goes to the page in one text; each control the
// program changes later carries the number it is known by on both sides.
void Build(const FormLayout& layout, FormWidget& form)
{
    // The count runs on from one kind to the next: with one picture and two buttons, the picture
    // gets 0, the buttons 1 and 2, and the first check box 3.
    int next = 0;
    const std::map<int, int> levels = LevelsOf(layout);
    JsonWriter json;
    const FormRow& f = layout.form;
    json.open()
        .open("form")
        .text("caption", f.caption)
        .text("face", f.fontFace)
        .number("width", f.clientWidth)
        .number("height", f.clientHeight)
        .number("back", Colour(f.back))
        .number("fontPixels", Pixels(f.defaultFont))
        .close();

    // Converted back from whole pixels at 96 to the inch, so that a canvas starts with the size
    // the page really uses: 13 pixels give 9.75 points.
    const double defaultPoints = Pixels(f.defaultFont) * 72.0 / 96.0;
    json.openArray("pictures");
    for (const PictureRow& r : layout.pictures) {
        const int id = next++;
        json.open().number("id", id).text("name", r.name);
        Box(json, r.left, r.top, r.width, r.height);
        json.number("border", r.border).number("back", Colour(r.back)).number("tab", r.tab);
        json.text("spoken", r.accessibleName).close();
        // Names must be unique within a kind: emplace keeps the first widget under a name, and a
        // later row's id would have no widget in the form.
        form.pictures.emplace(std::string(r.name), CanvasWidget(id, defaultPoints));
    }
    json.closeArray().openArray("buttons");
    for (const ButtonRow& r : layout.buttons) {
        const int id = next++;
        json.open().number("id", id).text("name", r.name);
        Box(json, r.left, r.top, r.width, r.height);
        // A button that is not graphical sends -1 for both face colours, which leaves them to the
        // system whatever its row holds in back.
        json.text("caption", r.caption).number("face", r.graphical ? Colour(r.back) : -1);
        json.number("faceLight", r.graphical ? Colour(InnerLightOf(r.back)) : -1).number("tab", r.tab).close();
        // The widget stored in the map is registered, not the temporary, since listen keeps its
        // address. Adding further buttons does not move a std::map's elements, so that address
        // stays good.
        auto& button = form.buttons.emplace(std::string(r.name), ButtonWidget(id)).first->second;
        ButtonWidget::listen(button);
    }
    json.closeArray().openArray("checks");
    for (const CheckRow& r : layout.checks) {
        const int id = next++;
        json.open().number("id", id).text("name", r.name);
        // The size is the same for each check box, and the background sent with it is the form's
        // own.
        Box(json, r.left, r.top, kCheckBoxSize, kCheckBoxSize);
        json.number("back", Colour(f.back)).number("tab", r.tab).text("spoken", r.namedBy).close();
        form.checks.emplace(std::string(r.name), CheckWidget(id));
    }
    json.closeArray().openArray("texts");
    for (const TextRow& r : layout.texts) {
        const int id = next++;
        json.open().number("id", id).text("name", r.name).number("container", ContainerOf(r.in));
        // Rounded before Box cuts off fractions: a left of 10.6 is shown at 11, not 10.
        // TextWidget::setPlace rounds the same way, so a later move to the same place does not
        // shift the box.
        Box(json, static_cast<float>(std::lround(r.left)), static_cast<float>(std::lround(r.top)), r.width, r.height);
        json.text("text", r.text).flag("alignRight", r.align == Align::Right).number("fontPixels", Pixels(r.font));
        json.flag("bold", r.font.bold).number("tab", r.tab).text("spoken", r.accessibleName).close();
        // The widget gets the unrounded place, which is what the program reads back.
        form.texts.emplace(std::string(r.name), TextWidget(id, r.left, r.top));
    }
    json.closeArray().openArray("combos");
    for (const ComboRow& r : layout.combos) {
        const int id = next++;
        json.open().number("id", id).text("name", r.name);
        Box(json, r.left, r.top, r.width, r.height);
        json.text("text", r.text).openArray("items");
        for (std::string_view item : r.items)
            json.text(item);
        json.closeArray().number("fontPixels", Pixels(r.font)).number("tab", r.tab);
        json.text("spoken", r.accessibleName).close();
        form.combos.emplace(std::string(r.name), ComboWidget(id));
    }
    json.closeArray().openArray("labels");
    // Kept aside until the page has the labels, as their captions cannot be measured before that.
    std::vector<std::pair<int, float>> labels;  // id, width
    for (const LabelRow& r : layout.labels) {
        const int id = next++;
        labels.emplace_back(id, r.width);
        // The lookup with at relies on LevelsOf having walked the same four tables as the loops
        // here; a number it had not seen would throw.
        json.open().number("id", id).number("level", levels.at(r.number)).number("left", r.left).number("top", r.top);
        json.number("width", r.width).number("height", r.height).text("caption", r.caption);
        json.number("back", Colour(r.back)).number("fore", Colour(r.fore)).number("fontPixels", Pixels(r.font));
        json.flag("bold", r.font.bold).close();
    }
    json.closeArray().openArray("lines");
    for (const LineRow& r : layout.lines) {
        const int id = next++;
        json.open().number("id", id).number("level", levels.at(r.number)).number("container", ContainerOf(r.in));
        json.number("x1", r.x1).number("y1", r.y1).number("x2", r.x2).number("y2", r.y2);
        const bool dashed = r.style == LineStyle::Dashed;
        json.number("colour", Colour(r.colour)).number("width", r.width).flag("dashed", dashed);
        // The stored item works out its own band, so the first drawing follows the same rule as
        // the later moves through setLine.
        const LineItem& line = form.lines.emplace(ControlKey(r.name, r.index),
            LineItem(id, {r.x1, r.y1, r.x2, r.y2}, r.width, dashed)).first->second;
        // A dashed line has no band, and neither has one that LineBand gives none for; the text
        // then leaves the member out altogether.
        if (const auto b = line.band())
            json.openArray("band").number({}, b->left).number({}, b->top).number({}, b->right).number({}, b->bottom).closeArray();
        json.close();
    }
    json.closeArray().openArray("shapes");
    for (const ShapeRow& r : layout.shapes) {
        const int id = next++;
        json.open().number("id", id).number("level", levels.at(r.number));
        json.number("left", r.left).number("top", r.top).number("width", r.width).number("height", r.height);
        json.flag("circle", r.kind == ShapeKind::Circle).flag("outlined", r.hasOutline);
        json.number("outline", Colour(r.outline)).number("fill", Colour(r.fill)).close();
        form.shapes.emplace(ControlKey(r.name, r.index), ShapeItem(id, r.left, r.top));
    }
    json.closeArray().openArray("images");
    for (const ImageRow& r : layout.images) {
        // Images get neither an id nor an entry in the form, so the program has no handle to
        // change them by later.
        json.open().number("level", levels.at(r.number)).number("left", r.left).number("top", r.top);
        json.number("width", r.width).number("height", r.height).text("resource", r.resource).close();
    }
    json.closeArray().close();
    hirei_layout(json.str().data(), static_cast<int>(json.str().size()));
    for (const auto& [id, width] : labels) {
        // Only a factor below 1 is passed on; at 1 or above the caption keeps the width the page
        // set it in.
        const double narrowing = LabelNarrowing(hirei_caption_width(id), width);
        if (narrowing < 1)
            hirei_narrow_caption(id, narrowing);
    }
}

}  // namespace

Window::Window(const FormLayout& layout) : form_(std::make_unique<FormWidget>()) { Build(layout, *form_); }

// Defined here, where FormWidget is a complete type, as deleting it through its unique_ptr
// requires.
Window::~Window() = default;

void Window::UsePixels() {}

// The page shows the window once its face and picture are loaded, focus on
// the control with the lowest tab position.
void Window::Show() { hirei_show(); }

// A page has no close box of its own: leaving the page ends it.
void Window::OnClose(std::function<void()>) {}

}  // namespace toolkit
