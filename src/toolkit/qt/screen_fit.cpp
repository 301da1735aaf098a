// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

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

class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget* window) : QObject(window), window_(window) {}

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
        const QRect client = window_->geometry();
        const QRect outer = window_->frameGeometry();
        const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                             outer.right() - client.right(), outer.bottom() - client.bottom());
        const QRect available = AvailableAt(client.topLeft());
        if (frame.isNull() || available.contains(outer))
            return;
        const double asked = AskedScale();
        const double fit = fitsScale ? FittingScale(asked, available, frame, client.size()) : asked;
        QRect place(client.topLeft(), client.size());
        if (fit < asked) {
            SetScale(fit);
            qputenv("QT_SCALE_FACTOR", QByteArray::number(fit));
            // The frame keeps its device pixels, the screen's area its own.
            const double by = asked / fit;
            const QMargins scaled(qRound(frame.left() * by), qRound(frame.top() * by), qRound(frame.right() * by),
                                  qRound(frame.bottom() * by));
            place.moveTopLeft(PlaceWithin(AvailableAt(client.topLeft()), scaled, client.size(), client.topLeft()));
        } else {
            place.moveTopLeft(PlaceWithin(available, frame, client.size(), client.topLeft()));
        }
        // The widget's own geometry is in the pixels of the scale, unchanged:
        // its native window is given the geometry anew.
        window_->windowHandle()->setGeometry(place);
    }

    QWidget* window_;
};

}  // namespace

void SetScale(double scale)
{
    heldHandler = qInstallMessageHandler(DropScaleWarning);
    QHighDpiScaling::setGlobalFactor(scale);
    qInstallMessageHandler(heldHandler);
}

void FitScaleToScreen() { fitsScale = true; }

void KeepFrameOnScreen(QWidget* window)
{
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(new FrameFit(window));
}

}  // namespace toolkit::qt
