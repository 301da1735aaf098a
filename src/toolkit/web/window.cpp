// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the page's window from its layout table: the page's script makes
// one element or graphic item per row.

#include "toolkit/window.h"

#include <string>

#include "toolkit/control_names.h"
#include "toolkit/font_size.h"
#include "toolkit/web/page_calls.h"
#include "toolkit/web/widgets.h"

namespace toolkit {

namespace {

using namespace toolkit::web;

// A text for the page: its bytes and their count.
struct Utf8 {
    explicit Utf8(std::string_view s) : data(s.data()), size(static_cast<int>(s.size())) {}
    const char* data;
    int size;
};

std::int32_t Colour(Rgb rgb) { return rgb == kSystemColour ? -1 : static_cast<std::int32_t>(rgb & 0xFFFFFFu); }

int Pixels(FontSpec font) { return PixelsOfPoints(font.points); }

int Whole(float v) { return static_cast<int>(v); }

constexpr int kFormContainer = 0;
constexpr int kPictureContainer = 1;
// A check box shows only its box; the caption would lie beyond it.
constexpr int kCheckSize = 17;

int ContainerOf(Container in) { return in == Container::Form ? kFormContainer : kPictureContainer; }

void Build(const FormLayout& layout, FormWidget& form)
{
    const FormRow& f = layout.form;
    const Utf8 caption(f.caption), face(f.fontFace);
    hirei_form(caption.data, caption.size, face.data, face.size, f.clientWidth, f.clientHeight, Colour(f.back),
               Pixels(f.defaultFont));

    const double defaultPoints = Pixels(f.defaultFont) * 72.0 / 96.0;
    for (const PictureRow& r : layout.pictures) {
        const Utf8 name(r.name), spoken(r.accessibleName);
        const int id = hirei_picture(name.data, name.size, Whole(r.left), Whole(r.top), Whole(r.width),
                                     Whole(r.height), r.border, Colour(r.back), r.tab, spoken.data, spoken.size);
        form.pictures.emplace(std::string(r.name), CanvasWidget(id, defaultPoints));
    }

    for (const ButtonRow& r : layout.buttons) {
        const Utf8 name(r.name), text(r.caption);
        const int id = hirei_button(name.data, name.size, Whole(r.left), Whole(r.top), Whole(r.width),
                                    Whole(r.height), text.data, text.size, r.graphical ? Colour(r.back) : -1, r.tab);
        auto& button = form.buttons.emplace(std::string(r.name), ButtonWidget(id)).first->second;
        ButtonWidget::listen(button);
    }

    for (const CheckRow& r : layout.checks) {
        const Utf8 name(r.name), spoken(r.namedBy);
        const int id = hirei_check(name.data, name.size, Whole(r.left), Whole(r.top), kCheckSize, Colour(f.back),
                                   r.tab, spoken.data, spoken.size);
        form.checks.emplace(std::string(r.name), CheckWidget(id));
    }

    for (const TextRow& r : layout.texts) {
        const Utf8 name(r.name), text(r.text), spoken(r.accessibleName);
        const int id = hirei_text(name.data, name.size, ContainerOf(r.in), Whole(r.width), Whole(r.height),
                                  text.data, text.size, r.align == Align::Right ? 1 : 0, Pixels(r.font),
                                  r.font.bold ? 1 : 0, r.tab, spoken.data, spoken.size);
        auto& box = form.texts.emplace(std::string(r.name), TextWidget(id)).first->second;
        box.setPlace(r.left, r.top);
    }

    for (const ComboRow& r : layout.combos) {
        std::string items;
        for (std::string_view item : r.items)
            (items += item) += '\n';
        const Utf8 name(r.name), text(r.text), list(items), spoken(r.accessibleName);
        const int id = hirei_combo(name.data, name.size, Whole(r.left), Whole(r.top), Whole(r.width),
                                   Whole(r.height), text.data, text.size, list.data, list.size, Pixels(r.font),
                                   r.tab, spoken.data, spoken.size);
        form.combos.emplace(std::string(r.name), ComboWidget(id));
    }

    for (const LabelRow& r : layout.labels) {
        const Utf8 text(r.caption);
        hirei_label(r.number, r.left, r.top, r.width, r.height, text.data, text.size, Colour(r.back), Colour(r.fore),
                    Pixels(r.font), r.font.bold ? 1 : 0);
    }

    for (const LineRow& r : layout.lines) {
        const int id = hirei_line(r.number, ContainerOf(r.in), r.x1, r.y1, r.x2, r.y2, Colour(r.colour), r.width,
                                  r.style == LineStyle::Dashed ? 1 : 0);
        form.lines.emplace(ControlKey(r.name, r.index), LineItem(id, {r.x1, r.y1, r.x2, r.y2}));
    }

    for (const ShapeRow& r : layout.shapes) {
        const int id = hirei_shape(r.number, r.left, r.top, r.width, r.height, r.kind == ShapeKind::Circle ? 1 : 0,
                                   r.hasOutline ? 1 : 0, Colour(r.outline), Colour(r.fill));
        form.shapes.emplace(ControlKey(r.name, r.index), ShapeItem(id, r.left, r.top));
    }

    for (const ImageRow& r : layout.images) {
        const Utf8 resource(r.resource);
        hirei_image(r.number, r.left, r.top, r.width, r.height, resource.data, resource.size);
    }
}

}  // namespace

Window::Window(const FormLayout& layout) : form_(std::make_unique<FormWidget>()) { Build(layout, *form_); }

Window::~Window() = default;

void Window::UsePixels() {}

// The page shows the window once its face and picture are loaded, focus on
// the control with the lowest tab position.
void Window::Show() { hirei_show(); }

// A page has no close box of its own: leaving the page ends it.
void Window::OnClose(std::function<void()>) {}

}  // namespace toolkit
