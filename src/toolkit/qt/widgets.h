#pragma once

// The windowed controls, each a thin Qt widget that keeps the layout's
// fractional place and shows it at the nearest whole pixel.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "toolkit/qt/graphic_item.h"

namespace toolkit::qt {

class CanvasWidget;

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

// A text box: QLineEdit with the two plain lines of a sunken border in
// place of the style's frame. A text the program puts in is shown from its
// first character, as a left-aligned box cuts a long text at its right edge.
class TextWidget : public QLineEdit {
    Q_OBJECT

public:
    explicit TextWidget(QWidget* parent);
    void showText(const QString& text);
    void setPlace(qreal left, qreal top);
    // From now on the box is a Tab stop only where some of it lies within
    // its container: out of sight (the parked labels below gamen's client
    // area) its focus could not be seen. Called once the tab order is made.
    void keepTabStopInSight();
    qreal placeLeft() const { return left_; }
    qreal placeTop() const { return top_; }

private:
    void chooseShaping(const QString& text);

    qreal left_ = 0, top_ = 0;
    bool tabStopInSight_ = false;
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
    // Where its container draws the ring that shows the box holds the focus,
    // in the container's coordinates: round the border, a pixel clear of it,
    // as the border and the client area leave no room inside.
    QRect focusRing() const { return geometry().adjusted(-2, -2, 2, 2); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CanvasWidget* canvas_;
};

}  // namespace toolkit::qt
