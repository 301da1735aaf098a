/*
 * Carries the toolkit's control calls over to the Qt widgets and graphic items behind them,
 * turning UTF-8 text into QString and back, and Qt's doubles into floats. Nothing is stored here:
 * each getter asks the widget or item anew.
 */
#include "toolkit/controls.h"

#include "toolkit/line_points.h"
#include "toolkit/qt/graphic_item.h"
#include "toolkit/qt/page_keys.h"
#include "toolkit/qt/widgets.h"

namespace toolkit {

namespace {
// The length is passed on because a string_view need not end in a null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

void CommandButton::SetEnabled(bool enabled) { w_->setEnabled(enabled); }
bool CommandButton::Enabled() const { return w_->isEnabled(); }
void CommandButton::OnClick(std::function<void()> handler)
{
    // With w_ as context the connection ends with the widget. Each call adds a handler beside the
    // earlier ones.
    QObject::connect(w_, &QAbstractButton::clicked, w_, [h = std::move(handler)] { h(); });
}
void CommandButton::Click() { w_->click(); }
void CommandButton::SetPageKeys(bool on) { qt::GivePageKeys(on ? w_ : nullptr); }

int CheckBox::Value() const { return w_->isChecked() ? 1 : 0; }
// Only 1 checks the box; 0, 2 or -1 clear it.
void CheckBox::SetValue(int value) { w_->setChecked(value == 1); }

void TextBox::SetText(std::string_view text) { w_->showText(Q(text)); }
std::string TextBox::Text() const { return w_->text().toStdString(); }
// setPlace takes both coordinates, so the other one is read back unchanged.
void TextBox::SetTop(float top) { w_->setPlace(w_->placeLeft(), top); }
void TextBox::SetLeft(float left) { w_->setPlace(left, w_->placeTop()); }
float TextBox::Top() const { return static_cast<float>(w_->placeTop()); }
float TextBox::Left() const { return static_cast<float>(w_->placeLeft()); }

std::string ComboBox::Text() const { return w_->currentText().toStdString(); }
void ComboBox::SetText(std::string_view text) { w_->setEditText(Q(text)); }

LinePoints PointsOf(const qt::LineItem& item)
{
    const QLineF& l = item.line();
    return {l.x1(), l.y1(), l.x2(), l.y2()};
}
// LineControl reads all four coordinates, changes one and hands them back here, so the line is set
// once as a whole.
void SetPoints(qt::LineItem& item, const LinePoints& p) { item.setLine(QLineF(p.x1, p.y1, p.x2, p.y2)); }

void ShapeControl::SetTop(float top) { item_->setTop(top); }
float ShapeControl::Top() const { return static_cast<float>(item_->box().top()); }
float ShapeControl::Left() const { return static_cast<float>(item_->box().left()); }

}  // namespace toolkit
