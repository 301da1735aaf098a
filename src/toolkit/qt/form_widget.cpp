#include "toolkit/qt/form_widget.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

#include "toolkit/qt/damage.h"
#include "toolkit/qt/focus_ring.h"
#include "toolkit/qt/widgets.h"

namespace toolkit::qt {

FormWidget::FormWidget(QColor back) : back_(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    QRegion region = event->region();
    if (isFullScreen()) {
        // Round the layout, the screen is dark, as it is round a picture
        // that does not share the screen's proportions.
        const QRect layout(origin_, layoutSize_);
        p.setClipRegion(region - layout);
        p.fillRect(rect(), Qt::black);
        p.setClipping(false);
        region &= layout;
    }
    p.translate(origin_);
    // One changed rectangle at a time, each its own clip: a fill clipped to
    // a plain rectangle is a straight copy, where a fill clipped to the whole
    // region of a step (a dozen rectangles far apart) goes through the
    // painter's general span clipping.
    for (const QRect& r : PaintRects(region.translated(-origin_)))
        paintArea(p, r);
}

void FormWidget::paintArea(QPainter& p, const QRect& r)
{
    p.setClipRect(r);
    p.fillRect(r, back_);
    items_.paint(p, r);
    if (auto* frame = qobject_cast<const PictureFrame*>(focusWidget()); frame && ShowsFocus(frame))
        PaintFocusRing(p, frame->focusRing().translated(-origin_), back_);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The window is the program: closing it ends the program at once, also
    // while a run is suspended in event processing, so no run touches a closed window.
    if (onClose_)
        onClose_();
    event->accept();
}

void FormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOrigin();
}

void FormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        placeOrigin();
}

void FormWidget::placeOrigin()
{
    // Resized or maximized, the controls keep their places.
    QPoint origin;
    if (isFullScreen())
        origin = QPoint(std::max(0, (width() - layoutSize_.width()) / 2),
                        std::max(0, (height() - layoutSize_.height()) / 2));
    if (origin == origin_)
        return;
    const QPoint by = origin - origin_;
    origin_ = origin;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow())
            w->move(w->pos() + by);
    }
    update();
}

QPoint LayoutOrigin(const QWidget* container)
{
    const auto* form = qobject_cast<const FormWidget*>(container);
    return form ? form->origin() : QPoint();
}

}  // namespace toolkit::qt
