#include "toolkit/qt/form_widget.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "toolkit/qt/damage.h"

namespace toolkit::qt {

FormWidget::FormWidget(QColor back) : back_(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // One changed rectangle at a time, each its own clip: a fill clipped to
    // a plain rectangle is a straight copy, where a fill clipped to the whole
    // region of a step (a dozen rectangles far apart) goes through the
    // painter's general span clipping.
    for (const QRect& r : PaintRects(event->region()))
        paintArea(p, r);
}

void FormWidget::paintArea(QPainter& p, const QRect& r)
{
    p.setClipRect(r);
    p.fillRect(r, back_);
    items_.paint(p, r);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The window is the program: closing it ends the program at once, also
    // while a run is suspended in event processing, so no run touches a closed window.
    if (onClose_)
        onClose_();
    event->accept();
}

}  // namespace toolkit::qt
