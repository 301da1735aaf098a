/*
 * Records strokes in a list and renders them into an image, from which the widget is painted with
 * the graphic items on top. Adding a stroke only stores it and reports its bounds as damage;
 * ensureDrawing makes the pixels when a paint event or a caller of drawing() next needs them. The
 * count drawn_ ties list and image together: strokes before it are in the image, those from it on
 * still wait. Rendered strokes stay in the list, so that a new size or device pixel ratio can
 * replay them all.
 */
#include "toolkit/qt/canvas_widget.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include "toolkit/dot_pixels.h"
#include "toolkit/font_size.h"
#include "toolkit/line_pixels.h"
#include "toolkit/qt/damage.h"
#include "toolkit/qt/device_ratio.h"

namespace toolkit::qt {

// fontPoints_ reads the member font_, which is declared before it and so already set, as the
// parameter has been moved from by then. The font must carry a pixel size: 16 pixels give 12
// points.
CanvasWidget::CanvasWidget(QWidget* parent, QColor back, QFont font)
    : QWidget(parent), back_(back), font_(std::move(font)), fontPoints_(font_.pixelSize() * 72.0 / 96.0),
      damage_(Damage::of(this))
{
    // Qt then erases nothing before a paint event, so paintEvent has to cover each pixel it is
    // asked for; the drawing, filled with back_, does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setFontPoints(qreal points)
{
    fontPoints_ = points;
    // The font takes whole pixels, so the size asked for is kept apart in fontPoints_. Text
    // already printed has its own copy of the font and keeps its size.
    font_.setPixelSize(PixelsOfPoints(static_cast<float>(points)));
}

void CanvasWidget::ensureDrawing(qreal dpr)
{
    const QSize device = (QSizeF(size()) * dpr).toSize();
    // A new image starts empty, so drawn_ goes back to 0 and the loop below replays the whole
    // list.
    if (drawing_.size() != device || drawing_.devicePixelRatio() != dpr) {
        drawing_ = QImage(device, QImage::Format_RGB32);
        drawing_.setDevicePixelRatio(dpr);
        drawing_.fill(back_);
        drawn_ = 0;
    }
    if (drawn_ == strokes_.size())
        return;
    // Strokes wait here for the next reader, so that those added in one pass
    // share one painter.
    QPainter p(&drawing_);
    DrawAtDeviceRatio(p);
    for (; drawn_ < strokes_.size(); ++drawn_)
        render(p, strokes_[drawn_]);
}

const QImage& CanvasWidget::drawing()
{
    ensureDrawing(devicePixelRatioF());
    return drawing_;
}

void CanvasWidget::clear()
{
    strokes_.clear();
    // Has to fall with the list: left at 5, it would make the next five strokes pass for rendered.
    drawn_ = 0;
    current_ = QPointF(0, 0);
    if (!drawing_.isNull())
        drawing_.fill(back_);
    update();
}

QRectF CanvasWidget::strokeBounds(const Stroke& s) const
{
    const qreal m = lineWidth_ + 1;
    switch (s.kind) {
    case Stroke::Line:
        // Normalized because b may lie left of or above a. With a line width of 2 the margin is 3,
        // so (10, 10) to (30, 10) gives 7 to 33 across and 7 to 13 down.
        return QRectF(s.a, s.b).normalized().adjusted(-m, -m, m, m);
    case Stroke::Circle:
        return QRectF(s.a.x() - s.radius - m, s.a.y() - s.radius - m, 2 * (s.radius + m), 2 * (s.radius + m));
    case Stroke::Text: {
        const QFontMetricsF fm(s.font);
        return QRectF(s.a, QSizeF(fm.horizontalAdvance(s.text), fm.height())).adjusted(-m, -m, m, m);
    }
    }
    return {};
}

void CanvasWidget::render(QPainter& p, const Stroke& s) const
{
    switch (s.kind) {
    case Stroke::Line:
        renderLine(p, s);
        break;
    case Stroke::Circle:
        renderCircle(p, s);
        break;
    case Stroke::Text: {
        p.setFont(s.font);
        p.setPen(s.colour);
        const QFontMetricsF fm(s.font);
        // drawText places the baseline, while s.a is the top of the text, hence the ascent.
        p.drawText(QPointF(s.a.x(), s.a.y() + fm.ascent()), s.text);
        break;
    }
    }
}

void CanvasWidget::renderLine(QPainter& p, const Stroke& s) const
{
    // Filled row by row in the device's own pixels.
    const QTransform device = p.deviceTransform();
    const QTransform placed = p.transform();
    const QPoint origin = device.map(QPointF(0, 0)).toPoint();
    // Cancels the whole mapping, so that one unit is one device pixel; the spans count from the
    // layout's origin, which is why it is mapped beforehand and added to each.
    p.setTransform(device.inverted() * placed);
    for (const PixelSpan& span : RoundLinePixels(s.a.x(), s.a.y(), s.b.x(), s.b.y(), lineWidth_, device.m11()))
        p.fillRect(QRect(origin.x() + span.left, origin.y() + span.row, span.right - span.left, 1), s.colour);
    p.setTransform(placed);
}

void CanvasWidget::renderCircle(QPainter& p, const Stroke& s) const
{
    // A run draws hundreds of small dots, each dear to stroke, at a few
    // fractions of a pixel.
    const qreal reach = s.radius + lineWidth_;
    const QRectF area(s.a.x() - reach, s.a.y() - reach, 2 * reach, 2 * reach);
    // Colour in the upper 32 bits, the filled flag at bit 16, the radius in sixteenths below it:
    // 2.5 gives 40. The radius has to stay under 4096 to keep clear of the flag.
    const std::uint64_t kind = (std::uint64_t{s.colour.rgba()} << 32) | (s.filled ? 1u << 16 : 0u) |
                               static_cast<std::uint32_t>(s.radius * 16);
    dots_.draw(p, area, kind, [&](QPainter& q) {
        // The painter maps layout pixels onto the sprite's device pixels.
        const qreal scale = q.transform().m11();
        const QPointF centre = q.transform().map(s.a) / scale;
        const DotPixels dot = DotPixelsOf(centre.x(), centre.y(), s.radius, lineWidth_, s.filled, scale);
        // Only after scale and centre are read, since both come from this transform.
        q.resetTransform();
        for (int row = 0; row < dot.height; ++row)
            for (int column = 0; column < dot.width; ++column)
                if (const DotPixel pixel = dot.pixels[static_cast<std::size_t>(row) * dot.width + column];
                    pixel != DotPixel::None)
                    q.fillRect(dot.left + column, dot.top + row, 1, 1, pixel == DotPixel::Outline ? s.colour : fillColour_);
    });
}

void CanvasWidget::add(Stroke s)
{
    // Taken before the stroke is moved away; the aligned rectangle rounds outwards, so partly
    // covered pixels are repainted too.
    damage_->add(strokeBounds(s).toAlignedRect());
    strokes_.push_back(std::move(s));
}

void CanvasWidget::drawLine(QPointF a, QPointF b, QColor colour)
{
    add({Stroke::Line, a, b, 0, colour, false, {}, {}});
}

void CanvasWidget::drawCircle(QPointF centre, qreal radius)
{
    add({Stroke::Circle, centre, {}, radius, fore_, fillSolid_, {}, {}});
}

void CanvasWidget::printText(const QString& text)
{
    add({Stroke::Text, current_, {}, 0, fore_, false, font_, text});
    // Like a line printer: the next text would start on the following line.
    current_ = QPointF(0, current_.y() + QFontMetricsF(font_).lineSpacing());
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    // Comes first because paintArea copies from drawing_ as it stands.
    ensureDrawing(devicePixelRatioF());
    QPainter p(this);
    // Rectangle by rectangle, each its own clip: a plain copy of the drawing
    // and plain fills, where painting clipped to the whole region would go
    // through a general path.
    for (const QRect& r : PaintRects(event->region()))
        paintArea(p, r);
}

void CanvasWidget::paintArea(QPainter& p, const QRect& r)
{
    const qreal dpr = drawing_.devicePixelRatio();
    p.setClipRect(r);
    // The source is in image pixels, the target in layout pixels: at a ratio of 1.5, x 10 and
    // width 20 read from 15 to 45.
    p.drawImage(QPointF(r.topLeft()), drawing_, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    items_.paint(p, r);
}

}  // namespace toolkit::qt
