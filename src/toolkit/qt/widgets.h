#pragma once

// The windowed controls, each a thin Qt widget that keeps the layout's
// fractional place and shows it at the nearest whole pixel.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include <optional>

#include "toolkit/qt/text_face.h"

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

// A text box. While it is unfocused the program's texts are only shown:
// QLineEdit lays out every text it is given, and a step gives the boxes new
// texts that nobody edits or reads. The box keeps the text the program set,
// paints its face from it, and hands it to QLineEdit when QLineEdit's own
// text is needed: before the box gets the focus, a click, a key, a drop or
// an input-method query, when the text is read through shownText(), and at
// once whenever accessibility is active, so that a screen reader reads the
// text on the screen.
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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setQtText(const QString& text);
    void repaintFace();
    // Lets QLineEdit work out again where its text lies, which it does as it
    // paints, before a click is placed in a text it has not painted.
    void placeTextAsQtWould();

    qreal left_ = 0, top_ = 0;
    TextFace face_;
    std::optional<QString> pending_;  // shown, not yet handed to QLineEdit
    bool facePainted_ = false;        // since QLineEdit last painted
    bool qtPaints_ = false;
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
