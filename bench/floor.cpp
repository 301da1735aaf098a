// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "clocks.h"
#include "run/wait.h"

namespace bench {

namespace {

class BareWidget : public QWidget {
public:
    // Tells Qt that paintEvent covers the exposed pixels itself, so no background is filled first
    // and added to the cost.
    BareWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        // Counting before the test makes the first paint dark green and the next yellow, so each
        // repaint changes the colour.
        const Qt::GlobalColor colour = ++paints % 2 ? Qt::darkGreen : Qt::yellow;
        for (const QRect& r : event->region())
            p.fillRect(r, colour);
    }
};

}  // namespace

std::vector<double> FloorCostsUs(toolkit::Services& services, QSize window, double area, int delayMs, int samples)
{
    // The side is rounded to whole pixels: an area of 1000 gives 32, so 1024 pixels are repainted.
    const int side = static_cast<int>(std::lround(std::sqrt(area)));
    const QRect square(QPoint((window.width() - side) / 2, (window.height() - side) / 2), QSize(side, side));
    return FloorCostsUs(services, window, QRegion(square), delayMs, samples);
}

std::vector<double> FloorCostsUs(toolkit::Services& services, QSize window, const QRegion& places, int delayMs,
                                 int samples)
{
    BareWidget bare;
    bare.resize(window);
    bare.show();
    // The first paint of the new window must be over before any sample, or its cost would fall
    // into the first one.
    while (bare.paints == 0)
        run::Wait(services, std::max(delayMs, 1));

    std::vector<double> costs;
    for (int k = 0; k < samples; ++k) {
        run::Wait(services, delayMs);
        const Ns woke = SteadyNs();
        bare.update(places);
        // update() only posts a request; the painting happens in this pass, so the clock is read
        // after it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        costs.push_back(static_cast<double>(SteadyNs() - woke) / 1e3);
    }
    return costs;
}

}  // namespace bench
