// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/device_ratio.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "toolkit/qt/damage.h"

namespace toolkit::qt {

namespace {

// The part of its device's ratio that a painter does not draw at: 1 where
// it draws at the whole ratio.
qreal LeftOut(const QPainter& p)
{
    const qreal drawn = (p.worldTransform().inverted() * p.deviceTransform()).m11();
    return p.device()->devicePixelRatio() / drawn;
}

// A window's own painting, done through a painter that scales by what Qt
// leaves out of the ratio. Qt renders a widget into a painter the way it
// prints one: every child's painter takes that painter's transform, and the
// region is clipped in its device pixels.
class AtDeviceRatio : public QGraphicsEffect {
public:
    explicit AtDeviceRatio(QWidget* window) : window_(window) {}

protected:
    void draw(QPainter* painter) override
    {
        const qreal missing = LeftOut(*painter);
        if (missing == 1) {
            drawSource(painter);
            return;
        }
        painter->save();
        painter->scale(missing, missing);
        // What Qt asks to be painted, in device pixels, in the window's own,
        // widened to whole ones.
        const QTransform toWindow = painter->deviceTransform().inverted();
        std::vector<QRect> asked;
        for (const QRect& r : painter->paintEngine()->systemClip())
            asked.push_back(toWindow.mapRect(QRectF(r)).toAlignedRect());
        const QRegion region = UnionOf(asked);
        window_->render(painter, region.boundingRect().topLeft(), region,
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter->restore();
    }

private:
    QWidget* window_;
};

// Gives a window the effect while its ratio is below 1, before Qt paints
// it: every paint into a window's backing store follows an update request
// to the window, and a grab of a shown window finds the effect in place.
class RatioWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::UpdateRequest || event->type() == QEvent::Show) && watched->isWidgetType())
            keep(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void keep(QWidget* widget)
    {
        if (!widget->isWindow())
            return;
        const bool below = widget->devicePixelRatioF() < 1;
        QGraphicsEffect* effect = widget->graphicsEffect();
        if (below && !effect)
            widget->setGraphicsEffect(new AtDeviceRatio(widget));
        else if (!below && dynamic_cast<AtDeviceRatio*>(effect))
            widget->setGraphicsEffect(nullptr);
    }
};

}  // namespace

void DrawAtDeviceRatio(QPainter& p)
{
    const qreal missing = LeftOut(p);
    if (missing != 1)
        p.scale(missing, missing);
}

void PaintWindowsAtDeviceRatio()
{
    // One for the application object; one made again starts without it.
    static QPointer<QObject> watch;
    QCoreApplication* app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new RatioWatch(app);
    app->installEventFilter(watch);
}

}  // namespace toolkit::qt
