#pragma once

// The windowed controls, each a thin Qt widget that keeps the layout's
// fractional place and shows it at the nearest whole pixel.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QStyleOptionFrame>

#include <optional>

#include "toolkit/qt/graphic_item.h"
#include "toolkit/qt/text_face.h"

namespace toolkit::qt {

class CanvasWidget;
class TextWidget;

// Where the container paints the face of a text box that it shows for it:
// above every graphic item, in the boxes' own stacking order.
class BoxFaceItem : public GraphicItem {
public:
    BoxFaceItem(QWidget* host, int number, TextWidget* box);
    ~BoxFaceItem() override;
    QRectF bounds() const override;
    void paint(QPainter& p) const override;
    // Call with the bounds held before the box's face changed, moved, came or went.
    void changed(const QRectF& before) { changedFrom(before); }

private:
    TextWidget* box_;
};

// A command button that paints its own face: a flat face of exactly its
// colour, a raised border, and a centred caption that wraps.
class ButtonWidget : public QAbstractButton {
    Q_OBJECT

public:
    // face: the colour of a graphical button; invalid for the system's face colour.
    ButtonWidget(QWidget* parent, const QString& caption, QColor face);
    QColor faceColour() const;
    QStringList captionLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
};

// A check box that shows only its box, centred in its 17 x 17 pixels with
// room around it for the focus ring; its caption lies beyond and is never seen.
class CheckWidget : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A text box. While it is unfocused the program's texts are only shown:
// QLineEdit lays out every text it is given, and a step gives the boxes new
// texts that nobody edits or reads. The box keeps the text the program set,
// paints its face from it, and hands it to QLineEdit when QLineEdit's own
// text is needed: before the box gets the focus, a click, a key, a drop or
// an input-method query, when the text is read through shownText(), and at
// once whenever accessibility is active, so that a screen reader reads the
// text on the screen.
//
// An unfocused box that the window shows is moreover painted by its
// container, as one of its items (a BoxFaceItem), and the widget itself waits
// outside the container: a step that moves a box, or gives it a new text,
// then costs Qt no move of a widget (each makes it work out the window's
// opaque children again) and no paint pass of a widget of its own. The
// widget comes back to its place when it is needed: for the focus, a mouse
// over its face (FormWidget watches the window's mouse), a click, a key or a
// drop delivered to it, and while accessibility is active. A box stays
// painted by Qt where another control overlaps it, so that the stacking
// stays as it is.
class TextWidget : public QLineEdit {
    Q_OBJECT

public:
    explicit TextWidget(QWidget* parent);
    // A text the program puts in: shown from its first character, as a
    // left-aligned box cuts a long text at its right edge.
    void showText(const QString& text);
    // What the box shows; QLineEdit::text() may lag behind it while the box is unfocused.
    QString shownText() const { return pending_ ? *pending_ : text(); }
    // QLineEdit's own text, cursor and scroll brought up to what the box shows.
    void bringQtUpToDate();
    void setPlace(qreal left, qreal top);
    qreal placeLeft() const { return left_; }
    qreal placeTop() const { return top_; }

    // The container paints the box's face in `item`, while it may.
    void paintFaceIn(BoxFaceItem* item) { item_ = item; }
    bool paintedByContainer() const { return byContainer_; }
    // Where the box lies in its container, whether or not the widget is there.
    QRect place() const { return QRect(at_, size()); }
    void paintFace(QPainter& p, QPoint at);
    // Puts the widget back at its place, painted by Qt.
    void comeBack();
    // Comes back when the point, in the window's coordinates, lies on the face.
    void comeBackIfOver(QPoint inWindow);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setQtText(const QString& text);
    void repaintFace();
    QPixmap currentFace();
    // The style's panel and the contents rectangle, worked out again only
    // after an event that may change them: the three boxes get new texts at
    // every step, and the style takes longer to describe the panel than the
    // face takes to be found.
    void refreshPanel();
    bool plain() const;
    // Whether the container may paint the box now; `faceChanged` when its text or look did.
    bool mayBePaintedByContainer(bool faceChanged);
    // Hands the box to the container or back to Qt, and repaints what that and a
    // new text or place changed; `before` is where the container painted the face.
    void settle(const QRectF& before, bool moved);
    QRectF faceBounds() const;
    // The faces the container paints for other boxes that lie under this one.
    void takeBackOverlapped();
    // Lets QLineEdit work out again where its text lies, which it does as it
    // paints, before a click is placed in a text it has not painted.
    void placeTextAsQtWould();

    qreal left_ = 0, top_ = 0;
    QPoint at_;  // left_ and top_ at the nearest whole pixel
    TextFace face_;
    std::optional<QString> pending_;  // shown, not yet handed to QLineEdit
    bool facePainted_ = false;        // since QLineEdit last painted
    bool qtPaints_ = false;
    BoxFaceItem* item_ = nullptr;
    bool byContainer_ = false;
    QPixmap shownFace_;  // what the container paints, kept as long as it does
    QStyleOptionFrame panel_;
    QRect contents_;
    bool panelKnown_ = false;
};

// An editable drop-down combo box that keeps what is typed exactly as typed:
// no completion from its list.
class ComboWidget : public QComboBox {
    Q_OBJECT

public:
    explicit ComboWidget(QWidget* parent);
    // Opens the list on the item that matches the text, so that choosing at
    // once keeps the text rather than putting in the first item.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture box: a sunken border around the client area that holds the drawing.
class PictureFrame : public QWidget {
    Q_OBJECT

public:
    PictureFrame(QWidget* parent, int border, QColor back, const QFont& font);
    CanvasWidget* canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasWidget* canvas_;
};

}  // namespace toolkit::qt
