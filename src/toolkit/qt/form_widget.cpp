#include "toolkit/qt/form_widget.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "toolkit/qt/damage.h"
#include "toolkit/qt/widgets.h"

namespace toolkit::qt {

FormWidget::FormWidget(QColor back) : back_(back)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Damage::of(this)->paintAreasWith([this](QPainter& p, const QRect& r) { paintArea(p, r); });
}

bool FormWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Show && windowHandle() && windowHandle() != watched_) {
        watched_ = windowHandle();
        watched_->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != watched_)
        return false;
    QPointF at;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        at = static_cast<QSinglePointEvent*>(event)->position();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        at = static_cast<QDropEvent*>(event)->position();
        break;
    default:
        return false;
    }
    for (auto& [name, box] : texts)
        box->comeBackIfOver(at.toPoint());
    return false;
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
