// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>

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

}  // namespace toolkit::qt
