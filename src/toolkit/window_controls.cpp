// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls by name, in either toolkit: the desktop's form keeps
// pointers to its widgets, the page's form the widgets themselves.

#include "toolkit/control_names.h"
#include "toolkit/window.h"

#ifdef HIREI_TOOLKIT_WEB
#include "toolkit/web/widgets.h"
#else
#include "toolkit/qt/form_widget.h"
#endif

namespace toolkit {

namespace {
template <class T>
T* Address(T* control) { return control; }
template <class T>
T* Address(T& control) { return &control; }
}  // namespace

CommandButton Window::Button(std::string_view name) const { return CommandButton(Address(FindControl(form_->buttons, name))); }
CheckBox Window::Check(std::string_view name) const { return CheckBox(Address(FindControl(form_->checks, name))); }
TextBox Window::Text(std::string_view name) const { return TextBox(Address(FindControl(form_->texts, name))); }
ComboBox Window::Combo(std::string_view name) const { return ComboBox(Address(FindControl(form_->combos, name))); }
Canvas Window::Picture(std::string_view name) const { return Canvas(Address(FindControl(form_->pictures, name))); }
LineControl Window::Line(std::string_view name, int index) const
{
    return LineControl(Address(FindControl(form_->lines, name, index)));
}
ShapeControl Window::Shape(std::string_view name, int index) const
{
    return ShapeControl(Address(FindControl(form_->shapes, name, index)));
}
StatusLine Window::Status() const { return StatusLine(form_.get()); }

}  // namespace toolkit
