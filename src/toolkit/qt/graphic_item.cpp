/*
 * Draws lines, shapes, labels and pictures with their container's painter and reports a line's or
 * shape's move to the container's damage record. A setter takes the old bounds, changes the
 * geometry, then calls changedFrom(), which reports the old place; at the hand-over the record
 * calls settle() for the new one. ItemLayer keeps the items sorted and paints those whose cached
 * area meets the exposed rectangle. Stroked lines and stretched pictures are kept as pixmaps
 * between paints.
 */
#include "toolkit/qt/graphic_item.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "toolkit/label_fit.h"
#include "toolkit/line_band.h"
#include "toolkit/qt/damage.h"
#include "toolkit/qt/device_ratio.h"
#include "toolkit/stacking.h"

namespace toolkit::qt {

GraphicItem::GraphicItem(QWidget* host, int number) : damage_(Damage::of(host)), number_(number) {}

const QRect& GraphicItem::area() const
{
    if (!area_)
        area_ = bounds().toAlignedRect();
    return *area_;
}

void GraphicItem::changedFrom(const QRectF& before)
{
    // Cleared on every change, also while a move is already reported, or settle() could return a
    // place the item has since left. A shape whose top goes from 10 to 11 to 12 reports its place
    // at 10 once, and settle() gives the one at 12.
    area_.reset();
    if (!moving_) {
        moving_ = true;
        damage_->moved(this, before.toAlignedRect());
    }
}

QRect GraphicItem::settle()
{
    moving_ = false;
    return area();
}

LineItem::LineItem(QWidget* host, int number, QLineF line, QColor colour, qreal width, bool dashed)
    : GraphicItem(host, number), line_(line), colour_(colour), width_(width), dashed_(dashed)
{
}

std::optional<QRectF> LineItem::band() const
{
    // A plain fill would close the gaps between dashes, so even a level dashed line is stroked.
    if (dashed_)
        return std::nullopt;
    const auto b = LineBand({line_.x1(), line_.y1(), line_.x2(), line_.y2()}, width_);
    if (!b)
        return std::nullopt;
    return QRectF(QPointF(b->left, b->top), QPointF(b->right, b->bottom));
}

QRectF LineItem::bounds() const
{
    if (const auto b = band())
        return *b;
    // Half the pen and one pixel more: a dashed line from (10, 5) to (50, 5) of width 1 gets 1.5
    // on each side, so area() runs from 8 to 52 across and 3 to 7 down.
    const qreal half = width_ / 2 + 1;
    return QRectF(line_.p1(), line_.p2()).normalized().adjusted(-half, -half, half, half);
}

void LineItem::paint(QPainter& p) const
{
    // A level or upright solid line is a filled band, far cheaper than a
    // stroked wide pen; on whole pixels, it needs no render hint.
    if (const auto b = band()) {
        p.fillRect(*b, colour_);
        return;
    }
    const QRect& at = area();
    const qreal dpr = p.device()->devicePixelRatioF();
    // The pixmap is checked against the ratio alone, so whatever changes the line's place or look
    // has to drop it, as setLine() does.
    if (stroked_.isNull() || stroked_.devicePixelRatio() != dpr) {
        QImage image((QSizeF(at.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter q(&image);
        DrawAtDeviceRatio(q);
        q.setRenderHint(QPainter::Antialiasing, false);
        q.setPen(QPen(colour_, width_, dashed_ ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
        // Moved by whole pixels, the line covers the same pixels.
        q.drawLine(line_.translated(-at.topLeft()));
        q.end();
        stroked_ = QPixmap::fromImage(std::move(image));
    }
    p.drawPixmap(at.topLeft(), stroked_);
}

void LineItem::setLine(const QLineF& line)
{
    if (line == line_)
        return;
    const QRectF before = bounds();
    line_ = line;
    stroked_ = QPixmap();
    changedFrom(before);
}

ShapeItem::ShapeItem(QWidget* host, int number, QRectF box, bool circle, QColor outline, QColor fill)
    : GraphicItem(host, number), box_(box), circle_(circle), outline_(outline), fill_(fill)
{
}

QRectF ShapeItem::bounds() const { return box_.adjusted(-1, -1, 1, 1); }

void ShapeItem::paint(QPainter& p) const
{
    if (!circle_) {
        p.fillRect(box_, fill_);
        return;
    }
    sprites_.draw(p, box_, 0, [this](QPainter& q) {
        // A circle whose diameter is the smaller side of the box, centred in
        // it; the outline lies inside the circle's edge.
        const qreal d = std::min(box_.width(), box_.height());
        const qreal pen = outline_.isValid() ? 1.0 : 0.0;
        // The pen straddles the ellipse's edge, so the ellipse is one pen width smaller: an
        // outlined box of 10 by 8 gives an ellipse of 7, whose stroke reaches 8.
        QRectF circle(0, 0, d - pen, d - pen);
        circle.moveCenter(box_.center());
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setBrush(fill_);
        q.setPen(outline_.isValid() ? QPen(outline_, pen) : QPen(Qt::NoPen));
        q.drawEllipse(circle);
    });
}

void ShapeItem::setTop(qreal top)
{
    if (top == box_.top())
        return;
    const QRectF before = bounds();
    box_.moveTop(top);
    changedFrom(before);
}

LabelItem::LabelItem(QWidget* host, int number, QRectF box, QString caption, QColor back, QColor fore, QFont font)
    : GraphicItem(host, number), box_(box), caption_(std::move(caption)), back_(back), fore_(fore), font_(std::move(font))
{
    const double narrowing = LabelNarrowing(QFontMetricsF(font_).horizontalAdvance(caption_), box_.width());
    // The stretch is a whole percentage, cut down rather than rounded: a narrowing of 0.876
    // becomes 87.
    if (narrowing < 1)
        font_.setStretch(static_cast<int>(100 * narrowing));
}

void LabelItem::paint(QPainter& p) const
{
    p.fillRect(box_, back_);
    p.save();
    p.setClipRect(box_, Qt::IntersectClip);
    p.setFont(font_);
    p.setPen(fore_);
    p.drawText(box_, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
    p.restore();
}

ImageItem::ImageItem(QWidget* host, int number, QRectF box, QImage picture)
    : GraphicItem(host, number), box_(box), picture_(std::move(picture))
{
}

void ImageItem::paint(QPainter& p) const
{
    // Stretch once per screen resolution, smoothly, rather than on every paint.
    const qreal dpr = p.device()->devicePixelRatioF();
    const QSize device = (box_.size() * dpr).toSize();
    if (scaled_.size() != device || scaled_.devicePixelRatio() != dpr) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Without the ratio the pixmap would be drawn too large: a box of 100 by 50 at ratio 1.5
        // holds 150 by 75 pixels.
        scaled_.setDevicePixelRatio(dpr);
    }
    p.drawPixmap(box_.topLeft(), scaled_);
}

void ItemLayer::insert(std::unique_ptr<GraphicItem> item)
{
    // The item goes in front of the first one it lies below, or at the end, on top of all, where
    // there is none.
    const auto at = std::find_if(items_.begin(), items_.end(),
        [&](const auto& other) { return LiesBelow(item->number(), other->number()); });
    items_.insert(at, std::move(item));
}

void ItemLayer::paint(QPainter& p, const QRect& exposed) const
{
    for (const auto& item : items_) {
        // Each item sets what it draws with, and a label, which clips, puts the clip back.
        if (exposed.intersects(item->area()))
            item->paint(p);
    }
}

}  // namespace toolkit::qt
