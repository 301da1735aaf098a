#pragma once

// Lightweight items (labels, lines, shapes, pictures) that have no window of
// their own: their container paints them, beneath its child widgets, in the
// stacking order of their place in the layout.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/qt/phase_sprites.h"

class QPainter;

namespace toolkit::qt {

class Damage;

class GraphicItem {
public:
    GraphicItem(QWidget* host, int number);
    virtual ~GraphicItem() = default;

    int number() const { return number_; }
    // Everything the item may paint, in the host's coordinates.
    virtual QRectF bounds() const = 0;
    virtual void paint(QPainter& p) const = 0;
    // The whole pixels of bounds(), worked out once per change: a repaint
    // asks every item for them, once for each changed rectangle.
    const QRect& area() const;
    // Ends a move that the damage of its host has been told of; where the item now lies.
    QRect settle();

protected:
    // Call with the bounds held before a change: repaints the old and the new place only.
    void changedFrom(const QRectF& before);

private:
    Damage* damage_;
    int number_;
    mutable std::optional<QRect> area_;
    bool moving_ = false;
};

class LineItem : public GraphicItem {
public:
    LineItem(QWidget* host, int number, QLineF line, QColor colour, qreal width, bool dashed);
    QRectF bounds() const override;
    void paint(QPainter& p) const override;

    const QLineF& line() const { return line_; }
    void setLine(const QLineF& line);

private:
    // The rectangle a solid line covers when it lies level or upright.
    std::optional<QRectF> band() const;

    QLineF line_;
    QColor colour_;
    qreal width_;
    bool dashed_;
    // A line that is stroked, drawn once per place and screen resolution:
    // a repaint usually shows a few pixels of it, and the pen dashes the
    // whole line each time it draws it.
    mutable QPixmap stroked_;
};

class ShapeItem : public GraphicItem {
public:
    ShapeItem(QWidget* host, int number, QRectF box, bool circle, QColor outline, QColor fill);
    QRectF bounds() const override;
    void paint(QPainter& p) const override;

    const QRectF& box() const { return box_; }
    void setTop(qreal top);

private:
    QRectF box_;
    bool circle_;
    QColor outline_;  // invalid: fill only
    QColor fill_;
    mutable PhaseSprites sprites_;
};

class LabelItem : public GraphicItem {
public:
    LabelItem(QWidget* host, int number, QRectF box, QString caption, QColor back, QColor fore, QFont font);
    QRectF bounds() const override { return box_; }
    void paint(QPainter& p) const override;

private:
    QRectF box_;
    QString caption_;
    QColor back_, fore_;
    QFont font_;
};

class ImageItem : public GraphicItem {
public:
    ImageItem(QWidget* host, int number, QRectF box, QImage picture);
    QRectF bounds() const override { return box_; }
    void paint(QPainter& p) const override;

private:
    QRectF box_;
    QImage picture_;
    mutable QPixmap scaled_;  // the stretched picture at the screen's resolution
};

// The graphic items of one container, painted bottom first.
class ItemLayer {
public:
    template <class Item, class... Args>
    Item* add(Args&&... args)
    {
        auto item = std::make_unique<Item>(std::forward<Args>(args)...);
        Item* raw = item.get();
        insert(std::move(item));
        return raw;
    }
    // Paints the items that reach into `exposed`; the painter is clipped to it.
    void paint(QPainter& p, const QRect& exposed) const;

private:
    void insert(std::unique_ptr<GraphicItem> item);
    std::vector<std::unique_ptr<GraphicItem>> items_;  // bottom first: larger layout number first
};

}  // namespace toolkit::qt
