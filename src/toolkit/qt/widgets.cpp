#include "toolkit/qt/widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>

#include <cmath>
#include <utility>

#include "toolkit/qt/bevel.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/caption_wrap.h"
#include "toolkit/qt/damage.h"
#include "toolkit/qt/focus_ring.h"

namespace toolkit::qt {

namespace {
constexpr int kBevel = 2;  // raised border on every side of a button face

// A screen reader that starts while the boxes show texts QLineEdit has not
// been given yet must find them there. Qt tells its observers whenever
// accessibility is switched on or off.
class AccessibilityWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        active_ = active;
        if (!active)
            return;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* box = qobject_cast<TextWidget*>(w)) {
                box->comeBack();
                box->bringQtUpToDate();
            }
    }
    bool active() const { return active_ || QAccessible::isActive(); }

private:
    bool active_ = false;
};

AccessibilityWatch& Accessibility()
{
    static AccessibilityWatch* watch = [] {
        auto* w = new AccessibilityWatch;
        QAccessible::installActivationObserver(w);
        return w;
    }();
    return *watch;
}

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
    const QColor light = sunk ? QColor(Qt::black) : QColor(Qt::white);
    const QColor dark = sunk ? QColor(Qt::white) : QColor(Qt::black);
    const QColor lightInner = sunk ? QColor(0x80, 0x80, 0x80) : faceColour().lighter(115);
    const QColor darkInner = sunk ? faceColour().lighter(115) : QColor(0x80, 0x80, 0x80);
    PaintBevelRing(p, r, 0, light, dark);
    PaintBevelRing(p, r, 1, lightInner, darkInner);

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
            p.setPen(Qt::white);
            p.drawText(box.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, line);
            p.setPen(QColor(0x80, 0x80, 0x80));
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
    // The style's frame is drawn with antialiased rounded paths, dearer than
    // everything else a step repaints; a text box's border is two plain lines.
    setFrame(false);
    setTextMargins(kBevel, kBevel, kBevel, kBevel);
    // A text put in through QLineEdit itself is the one shown.
    connect(this, &QLineEdit::textChanged, this, [this] { pending_.reset(); });
    Accessibility();
}

void TextWidget::showText(const QString& text)
{
    if (pending_) {
        if (text != *pending_) {
            *pending_ = text;
            repaintFace();
        }
        return;
    }
    // The same text again would be laid out again for nothing; a step sets
    // the distance the movers are apart though it changes only every few steps.
    if (!hasFocus() && !isModified() && cursorPosition() == 0 && text == this->text())
        return;
    if (hasFocus() || Accessibility().active()) {
        setQtText(text);
        return;
    }
    pending_ = text;
    repaintFace();
}

void TextWidget::repaintFace() { settle(faceBounds(), false); }

QRectF TextWidget::faceBounds() const { return item_ ? item_->bounds() : QRectF(); }

bool TextWidget::plain() const
{
    // Not masked, not a placeholder: the face shows the text as it is.
    const bool empty = pending_ ? pending_->isEmpty() : text().isEmpty();
    return echoMode() == Normal && inputMask().isEmpty() && (!empty || placeholderText().isEmpty());
}

void TextWidget::refreshPanel()
{
    // The colour group follows the window's activation and a modal window's blocking.
    const QPalette& palette = this->palette();
    if (!panelKnown_ || palette.currentColorGroup() != panel_.palette.currentColorGroup()
        || palette.cacheKey() != panel_.palette.cacheKey()) {
        panel_ = QStyleOptionFrame();
        initStyleOption(&panel_);
        contents_ = style()->subElementRect(QStyle::SE_LineEditContents, &panel_, this).marginsRemoved(textMargins());
        panelKnown_ = true;
    }
    // Set and cleared on the window, with no event to the box.
    panel_.state.setFlag(QStyle::State_KeyboardFocusChange, window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

QPixmap TextWidget::currentFace()
{
    refreshPanel();
    return face_.face(*this, shownText(), panel_, contents_);
}

bool TextWidget::mayBePaintedByContainer(bool faceChanged)
{
    if (!item_ || !isVisible() || hasFocus() || Accessibility().active() || !plain())
        return false;
    // A control over the box, or under it, keeps it a widget among widgets.
    // A box the container paints waits outside it, where it overlaps nothing.
    const QRect at = place();
    for (QObject* child : parentWidget()->children()) {
        if (child == this || !child->isWidgetType())
            continue;
        const auto* w = static_cast<const QWidget*>(child);
        if (!w->isHidden() && w->geometry().intersects(at))
            return false;
    }
    if (byContainer_ && !faceChanged)
        return true;
    shownFace_ = currentFace();
    return !shownFace_.isNull();
}

void TextWidget::settle(const QRectF& before, bool moved)
{
    const bool byContainer = mayBePaintedByContainer(!moved);
    if (byContainer != byContainer_) {
        byContainer_ = byContainer;
        // QLineEdit paints nothing while the container does: a click must
        // first let it work out where its text lies.
        facePainted_ = facePainted_ || byContainer;
        move(byContainer ? QPoint(-width(), -height()) : place().topLeft());
    } else if (!byContainer && moved) {
        move(place().topLeft());
    }
    if (item_ && (byContainer || !before.isEmpty()))
        item_->changed(before);
    if (byContainer)
        return;
    takeBackOverlapped();
    if (!moved) {
        // Qt repaints a box that is not opaque in a pass of its own, after the
        // window's other changes: its parent's background beneath it first,
        // then the box. The same place changed in the parent is painted with
        // the rest of the step, the box with it as the parent's child.
        if (QWidget* parent = parentWidget())
            parent->update(geometry());
        else
            update();
    }
}

void TextWidget::comeBack()
{
    if (!byContainer_)
        return;
    const QRectF before = faceBounds();
    byContainer_ = false;
    move(place().topLeft());
    if (item_)
        item_->changed(before);
    takeBackOverlapped();
}

void TextWidget::comeBackIfOver(QPoint inWindow)
{
    if (!byContainer_)
        return;
    QWidget* container = parentWidget();
    const QRect shown = place() & container->rect();
    if (QRect(container->mapTo(window(), shown.topLeft()), shown.size()).contains(inWindow))
        comeBack();
}

void TextWidget::takeBackOverlapped()
{
    for (QObject* child : parentWidget()->children()) {
        auto* box = qobject_cast<TextWidget*>(child);
        if (box && box != this && box->byContainer_ && box->place().intersects(geometry()))
            box->comeBack();
    }
}

void TextWidget::paintFace(QPainter& p, QPoint at)
{
    p.drawPixmap(at, shownFace_);
}

void TextWidget::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ReadOnlyChange:
    case QEvent::ContentsRectChange:
        panelKnown_ = false;
        // The face the container paints looks otherwise now, or may no longer fit.
        if (byContainer_)
            settle(faceBounds(), false);
        break;
    default:
        break;
    }
}

void TextWidget::setQtText(const QString& text)
{
    setText(text);
    // setText leaves the cursor at the end, and the box would scroll to it.
    setCursorPosition(0);
}

void TextWidget::bringQtUpToDate()
{
    if (auto text = std::exchange(pending_, std::nullopt))
        setQtText(*text);
}

bool TextWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        comeBack();
        bringQtUpToDate();
        break;
    case QEvent::Hide:
        comeBack();
        break;
    case QEvent::Resize:
        panelKnown_ = false;
        if (byContainer_)
            settle(faceBounds(), false);
        break;
    default:
        break;
    }
    switch (event->type()) {
    // What the panel says of the box and its window, besides what changeEvent hears of.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
        panelKnown_ = false;
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void TextWidget::paintEvent(QPaintEvent* event)
{
    // While the box has focus QLineEdit paints it: the cursor, a selection,
    // text being composed. Without, it shows only its text, as it is.
    if (!hasFocus() && !qtPaints_ && plain()) {
        const QPixmap face = currentFace();
        if (!face.isNull()) {
            QPainter p(this);
            p.drawPixmap(0, 0, face);
            facePainted_ = true;
            return;
        }
    }
    bringQtUpToDate();
    QLineEdit::paintEvent(event);
    facePainted_ = false;
    QPainter p(this);
    PaintSunkenBorder(p, rect());
    if (ShowsFocus(this))
        PaintFocusRing(p, rect().adjusted(kBevel, kBevel, -kBevel, -kBevel), palette().color(QPalette::Base));
}

void TextWidget::placeTextAsQtWould()
{
    if (!facePainted_)
        return;
    QPixmap scratch(size());
    qtPaints_ = true;
    render(&scratch, QPoint(), QRegion(), RenderFlags());
    qtPaints_ = false;
}

void TextWidget::mousePressEvent(QMouseEvent* event)
{
    placeTextAsQtWould();
    QLineEdit::mousePressEvent(event);
}

void TextWidget::setPlace(qreal left, qreal top)
{
    const QRectF before = faceBounds();
    left_ = left;
    top_ = top;
    at_ = QPoint(static_cast<int>(std::lround(left_)), static_cast<int>(std::lround(top_)));
    settle(before, true);
}

BoxFaceItem::BoxFaceItem(QWidget* host, int number, TextWidget* box) : GraphicItem(host, number), box_(box) {}

// The container's item layer is one of its members, so it goes before Qt
// deletes the container's children: the box is still there.
BoxFaceItem::~BoxFaceItem() { box_->paintFaceIn(nullptr); }

QRectF BoxFaceItem::bounds() const { return box_->paintedByContainer() ? QRectF(box_->place()) : QRectF(); }

void BoxFaceItem::paint(QPainter& p) const { box_->paintFace(p, box_->place().topLeft()); }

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
    // Nothing of the frame changes, but what changes in the picture is painted through it.
    Damage::of(this)->paintAreasWith([this](QPainter& p, const QRect& r) {
        p.setClipRect(r);
        PaintSunkenBorder(p, rect());
    });
}

void PictureFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintSunkenBorder(p, rect());
}

}  // namespace toolkit::qt
