// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtMath>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>

namespace toolkit::qt {

double FittingScale(double asked, QRect available, QMargins frame, QSize client)
{
    if (client.isEmpty() || available.isEmpty())
        return asked;
    // The frame keeps its size in device pixels whatever the scale.
    const double roomX = available.width() - frame.left() - frame.right();
    const double roomY = available.height() - frame.top() - frame.bottom();
    const double ratio = std::min(roomX / client.width(), roomY / client.height());
    if (ratio >= 1)
        return asked;
    return std::max(0.01, std::floor(asked * ratio * 100) / 100);
}

QPoint PlaceWithin(QRect available, QMargins frame, QSize client, QPoint wanted)
{
    const QRect outer = QRect(wanted, client).marginsAdded(frame);
    const int dx = std::max(available.left() - outer.left(), std::min(0, available.right() - outer.right()));
    const int dy = std::max(available.top() - outer.top(), std::min(0, available.bottom() - outer.bottom()));
    QPoint moved = wanted + QPoint(dx, dy);
    // Larger than the area: its top left stays where it can be reached.
    moved.setX(std::max(moved.x(), available.left() + frame.left()));
    moved.setY(std::max(moved.y(), available.top() + frame.top()));
    return moved;
}

double AskedScale()
{
    bool ok = false;
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && asked > 0 ? asked : 1;
}

QRect AvailableAt(QPoint where)
{
    QScreen* screen = QGuiApplication::screenAt(where);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

namespace {

// Qt warns that its scale is meant to be set before any window exists; it
// is changed here on purpose, and the window's geometry is set again after.
QtMessageHandler heldHandler = nullptr;

// Not where a test harness made the application object at a scale of its own.
bool fitsScale = false;

void DropScaleWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QHighDpiScaling::setFactor")))
        return;
    heldHandler(type, context, message);
}

// The window's frame and its screen's available area in the pixels of the
// scale Qt draws at now, from the device pixels the platform gives: the
// frame rounded up and the area rounded in, so that neither comes out
// larger than it is on the screen.
struct Room {
    QMargins frame;
    QRect available;
};

Room RoomOf(QWindow* window)
{
    const qreal f = QHighDpiScaling::factor(window);
    const QMargins m = window->handle()->frameMargins();
    const QPlatformScreen* screen = window->screen()->handle();
    const QPoint o = screen->geometry().topLeft();
    const QRect a = screen->availableGeometry().translated(-o);
    const QRect available(QPoint(qCeil(a.left() / f), qCeil(a.top() / f)),
                          QPoint(qFloor((a.right() + 1) / f) - 1, qFloor((a.bottom() + 1) / f) - 1));
    return {QMargins(qCeil(m.left() / f), qCeil(m.top() / f), qCeil(m.right() / f), qCeil(m.bottom() / f)),
            available.translated(o)};
}

class FrameFit : public QObject {
public:
    FrameFit(QWidget* window, QPoint wanted) : QObject(window), window_(window), wanted_(wanted) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The manager frames a window before it maps it.
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            fit();
            deleteLater();
        }
        return false;
    }

private:
    void fit()
    {
        QWindow* handle = window_->windowHandle();
        // A window closed before it was first shown, the program ending, has
        // no native window left to place.
        if (!handle->handle())
            return;
        const QSize client = window_->size();
        Room room = RoomOf(handle);
        const double asked = AskedScale();
        const double fit = fitsScale ? FittingScale(asked, room.available, room.frame, client) : asked;
        if (fit < asked) {
            SetScale(fit);
            qputenv("QT_SCALE_FACTOR", QByteArray::number(fit));
            room = RoomOf(handle);
            // The widget's size is in the pixels of the scale, unchanged by
            // it: the native window is given it anew.
            handle->resize(client);
        }
        // A manager puts the frame where the window asked for its client area.
        const QPoint place = PlaceWithin(room.available, room.frame, client, wanted_);
        handle->setFramePosition(place - QPoint(room.frame.left(), room.frame.top()));
    }

    QWidget* window_;
    QPoint wanted_;
};

}  // namespace

void SetScale(double scale)
{
    heldHandler = qInstallMessageHandler(DropScaleWarning);
    QHighDpiScaling::setGlobalFactor(scale);
    qInstallMessageHandler(heldHandler);
}

void FitScaleToScreen() { fitsScale = true; }

void KeepFrameOnScreen(QWidget* window, QPoint wanted)
{
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(new FrameFit(window, wanted));
}

}  // namespace toolkit::qt
