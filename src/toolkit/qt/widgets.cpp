#include "toolkit/qt/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

#include "toolkit/face_shade.h"
#include "toolkit/qt/bevel.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/caption_wrap.h"
#include "toolkit/qt/focus_ring.h"
#include "toolkit/qt/form_widget.h"

namespace toolkit::qt {

namespace {
constexpr int kBevel = 2;  // raised border on every side of a button face

// A text box's panel as the layout has it: the base colour inside a
// two-pixel sunken border (the style's own frame is drawn with antialiased
// rounded paths, dearer than everything else a step repaints), drawn with
// the painter QLineEdit paints its text with.
class BoxPanelStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(element, option, p, widget);
            return;
        }
        const Look look{option->rect.size(), option->palette.base().color(), SunkenBorderColours(option->palette),
                        widget && ShowsFocus(widget)};
        // A box paints its panel at every new text, each strip of the border
        // a fill of its own: the panel is kept whole, as Qt's styles keep
        // theirs, wherever a copy gives the same pixels.
        const QTransform& device = p->deviceTransform();
        const bool copies = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx()) &&
                            device.dy() == std::floor(device.dy()) && option->palette.base().style() == Qt::SolidPattern;
        if (!copies) {
            paint(*p, option->rect, look, option->palette.base());
            return;
        }
        QPixmap panel;
        if (!(look == look_) || !QPixmapCache::find(key_, &panel)) {
            panel = QPixmap(look.size);
            QPainter pp(&panel);
            paint(pp, QRect(QPoint(), look.size), look, look.base);
            pp.end();
            if (!QPixmapCache::replace(key_, panel))
                key_ = QPixmapCache::insert(panel);
            look_ = look;
        }
        p->drawPixmap(option->rect.topLeft(), panel);
    }

private:
    struct Look {
        QSize size;
        QColor base;
        SunkenColours border;
        bool focus = false;
        bool operator==(const Look&) const = default;
    };

    static void paint(QPainter& p, const QRect& r, const Look& look, const QBrush& base)
    {
        p.fillRect(r.adjusted(kBevel, kBevel, -kBevel, -kBevel), base);
        PaintSunkenBorder(p, r, look.border);
        // Inside the border, where the text and the cursor never reach.
        if (look.focus)
            PaintFocusRing(p, r.adjusted(kBevel, kBevel, -kBevel, -kBevel), look.base);
    }

    mutable Look look_;
    mutable QPixmapCache::Key key_;
};
}  // namespace

ButtonWidget::ButtonWidget(QWidget* parent, const QString& caption, QColor face)
    : QAbstractButton(parent), face_(face)
{
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
}

QColor ButtonWidget::faceColour() const { return face_.isValid() ? face_ : palette().color(QPalette::Button); }

QStringList ButtonWidget::captionLines() const
{
    return WrapCaption(text(), width() - 2 * kBevel, QFontMetricsF(font()));
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const bool sunk = isDown();
    p.fillRect(r, faceColour());

    // A two-pixel bevel: light above and left, dark below and right; swapped while pressed.
    const QPalette& pal = palette();
    const QColor outerLight = RoleColour(pal, QPalette::Light, Qt::white);
    const QColor outerDark = RoleColour(pal, QPalette::Shadow, Qt::black);
    const QColor innerLight = RoleColour(pal, QPalette::Midlight, QColor(InnerLightOf(faceColour().rgb() & 0xFFFFFF)));
    const QColor innerDark = RoleColour(pal, QPalette::Dark, QColor(0x80, 0x80, 0x80));
    PaintBevelRing(p, r, 0, sunk ? outerDark : outerLight, sunk ? outerLight : outerDark);
    PaintBevelRing(p, r, 1, sunk ? innerDark : innerLight, sunk ? innerLight : innerDark);

    const QStringList lines = captionLines();
    const QFontMetricsF fm(font());
    const qreal lineHeight = fm.height();
    const qreal shift = sunk ? 1 : 0;
    qreal y = (height() - lineHeight * lines.size()) / 2 + shift;
    p.setFont(font());
    for (const QString& line : lines) {
        const QRectF box(shift, y, width(), lineHeight);
        if (!isEnabled()) {
            // Etched, as a disabled caption is usually shown.
            p.setPen(RoleColour(pal, QPalette::Light, Qt::white));
            p.drawText(box.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, line);
            p.setPen(RoleColour(pal, QPalette::Dark, QColor(0x80, 0x80, 0x80)));
        } else {
            p.setPen(palette().color(QPalette::ButtonText));
        }
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, line);
        y += lineHeight;
    }

    if (ShowsFocus(this))
        PaintFocusRing(p, r.adjusted(kBevel + 1, kBevel + 1, -kBevel - 1, -kBevel - 1), faceColour());
}

void CheckWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style would frame the caption, which lies outside the box.
    option.state &= ~QStyle::State_HasFocus;
    constexpr int kBox = 13;
    option.rect = QRect((width() - kBox) / 2, (height() - kBox) / 2, kBox, kBox);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, this);
    if (ShowsFocus(this))
        PaintFocusRing(p, rect(), palette().color(backgroundRole()));
}

TextWidget::TextWidget(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(kBevel, kBevel, kBevel, kBevel);
    auto* style = new BoxPanelStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    // The panel covers the box whole, so Qt need not paint the container beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QLineEdit::textChanged, this, &TextWidget::chooseShaping);
}

void TextWidget::chooseShaping(const QString& text)
{
    // Qt lays out every new text, and shaping is most of that: the numbers a
    // run writes lie the same without it, any other text is shaped.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u' ' || c == u'.' || c == u'-';
    });
    QFont f = font();
    if (((f.styleStrategy() & QFont::PreferNoShaping) != 0) == plain)
        return;
    f.setStyleStrategy(plain ? QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping)
                             : QFont::StyleStrategy(f.styleStrategy() & ~QFont::PreferNoShaping));
    setFont(f);
}

void TextWidget::showText(const QString& text)
{
    // The same text again would be laid out again for nothing; a step sets
    // the distance the movers are apart though it changes only every few steps.
    if (text == this->text() && !hasFocus() && cursorPosition() == 0)
        return;
    setText(text);
    // setText leaves the cursor at the end, and the box would scroll to it.
    setCursorPosition(0);
}

void TextWidget::setPlace(qreal left, qreal top)
{
    left_ = left;
    top_ = top;
    const QPoint at = QPoint(static_cast<int>(std::lround(left_)), static_cast<int>(std::lround(top_)))
                      + LayoutOrigin(parentWidget());
    // Qt repaints an opaque widget that moves again wherever its container's
    // changes cross it, each time a whole paint of the box: a box that moves
    // is painted with its container instead.
    if (at != pos() && isVisible())
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    move(at);
    if (tabStopInSight_)
        keepTabStopInSight();
}

void TextWidget::keepTabStopInSight()
{
    tabStopInSight_ = true;
    const auto* form = qobject_cast<const FormWidget*>(parentWidget());
    const QRect container(QPoint(), form ? form->layoutSize() : parentWidget()->size());
    const QRect box(QPoint(static_cast<int>(std::lround(left_)), static_cast<int>(std::lround(top_))), size());
    setFocusPolicy(box.intersects(container) ? Qt::StrongFocus : Qt::NoFocus);
}

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // An editable combo box completes typing from its list by default: "4"
    // would become "40".
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

void ComboWidget::showPopup()
{
    QComboBox::showPopup();
    const int match = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match >= 0)
        view()->selectionModel()->setCurrentIndex(model()->index(match, modelColumn(), rootModelIndex()),
                                                  QItemSelectionModel::ClearAndSelect);
}

void ComboWidget::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style's own focus outline hardly stands out from the green form.
    option.state &= ~QStyle::State_HasFocus;
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    p.drawControl(QStyle::CE_ComboBoxLabel, option);
    // Just inside the frame, around the edit field and the arrow.
    if (ShowsFocus(this))
        PaintFocusRing(p, rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
}

PictureFrame::PictureFrame(QWidget* parent, int border, QColor back, const QFont& font)
    : QWidget(parent)
{
    Q_ASSERT(border == 2);  // the width PaintSunkenBorder draws
    setFocusPolicy(Qt::StrongFocus);
    canvas_ = new CanvasWidget(this, back, font);
    canvas_->setFocusProxy(this);
}

void PictureFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintSunkenBorder(p, rect(), palette());
}

// The box itself shows nothing of the focus: only its ring in the container
// is painted again, not the whole picture.
void PictureFrame::focusInEvent(QFocusEvent*) { parentWidget()->update(QRegion(focusRing()) - geometry()); }

void PictureFrame::focusOutEvent(QFocusEvent*) { parentWidget()->update(QRegion(focusRing()) - geometry()); }

}  // namespace toolkit::qt
