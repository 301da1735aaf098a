// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/controls.h"

#include "toolkit/web/page_calls.h"
#include "toolkit/web/widgets.h"

namespace toolkit {

// Carries the program's calls on its controls over to the page's widgets. Button state, text box
// places, line ends and shape places are answered from the C++ widgets, while ticks and typed text
// are fetched from the page at each read.
void CommandButton::SetEnabled(bool enabled) { w_->setEnabled(enabled); }
bool CommandButton::Enabled() const { return w_->enabled(); }
void CommandButton::OnClick(std::function<void()> handler) { w_->onClick(std::move(handler)); }
void CommandButton::Click() { w_->click(); }
void CommandButton::SetPageKeys(bool on) { hirei_page_keys(w_->id(), on ? 1 : 0); }

int CheckBox::Value() const { return hirei_checked(w_->id()) ? 1 : 0; }
// Only 1 ticks the box; another value, such as 2 or -1, clears it.
void CheckBox::SetValue(int value) { hirei_set_checked(w_->id(), value == 1 ? 1 : 0); }

void TextBox::SetText(std::string_view text) { w_->setText(text); }
std::string TextBox::Text() const { return w_->text(); }
// The widget takes both coordinates at once, so the kept one is handed back unrounded and moving
// along one axis leaves the other as it was.
void TextBox::SetTop(float top) { w_->setPlace(w_->left(), top); }
void TextBox::SetLeft(float left) { w_->setPlace(left, w_->top()); }
float TextBox::Top() const { return static_cast<float>(w_->top()); }
float TextBox::Left() const { return static_cast<float>(w_->left()); }

std::string ComboBox::Text() const { return w_->text(); }
void ComboBox::SetText(std::string_view text) { w_->setText(text); }

LinePoints PointsOf(const web::LineItem& item) { return item.line(); }
void SetPoints(web::LineItem& item, const LinePoints& points) { item.setLine(points); }

void StatusLine::Say(std::string_view text) { hirei_say(text.data(), static_cast<int>(text.size())); }

void ShapeControl::SetTop(float top) { item_->setTop(top); }
float ShapeControl::Top() const { return static_cast<float>(item_->top()); }
float ShapeControl::Left() const { return static_cast<float>(item_->left()); }

}  // namespace toolkit
