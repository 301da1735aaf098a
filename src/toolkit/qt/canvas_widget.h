#pragma once

// The client area of a picture box: a drawing that persists (kept as an image
// at the screen's resolution, repainted from memory), the picture box's
// graphic items above it, and its child controls above those.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <vector>

#include "toolkit/qt/graphic_item.h"
#include "toolkit/qt/phase_sprites.h"

namespace toolkit::qt {

class Damage;

class CanvasWidget : public QWidget {
    Q_OBJECT

public:
    CanvasWidget(QWidget* parent, QColor back, QFont font);

    ItemLayer& items() { return items_; }

    void clear();
    void drawLine(QPointF a, QPointF b, QColor colour);
    void drawCircle(QPointF centre, qreal radius);
    void printText(const QString& text);
    void setFillSolid() { fillSolid_ = true; }
    void moveTo(QPointF p) { current_ = p; }
    void setFontPoints(qreal points);

    bool fillSolid() const { return fillSolid_; }
    qreal fontPoints() const { return fontPoints_; }

    // The drawing alone, without items or child controls, at device resolution,
    // with every stroke added so far.
    const QImage& drawing();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything drawn since the last clear, so the drawing can be made again
    // at another screen resolution.
    struct Stroke {
        enum Kind { Line, Circle, Text } kind;
        QPointF a, b;
        qreal radius;
        QColor colour;
        bool filled;
        QFont font;
        QString text;
    };
    void render(QPainter& p, const Stroke& s) const;
    void renderLine(QPainter& p, const Stroke& s) const;
    void renderCircle(QPainter& p, const Stroke& s) const;
    void add(Stroke s);
    void ensureDrawing(qreal dpr);
    // The drawing and the items in one rectangle, clipped to it.
    void paintArea(QPainter& p, const QRect& r);
    QRectF strokeBounds(const Stroke& s) const;

    QColor back_;
    QFont font_;
    qreal fontPoints_;
    QColor fore_ = Qt::black;
    QColor fillColour_ = Qt::black;
    qreal lineWidth_ = 2;
    bool fillSolid_ = false;
    QPointF current_;
    std::vector<Stroke> strokes_;
    // How many of strokes_, from the first, the drawing holds.
    std::size_t drawn_ = 0;
    mutable PhaseSprites dots_;
    QImage drawing_;
    Damage* damage_;
    ItemLayer items_;
};

}  // namespace toolkit::qt
