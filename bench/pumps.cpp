/*
 * Dispatches Qt's events during measured runs and records what each step costs and repaints. The
 * timing and checkpoint pumps do their own work first and then hand the sleep limit to the pump
 * they wrap, so waiting stays with that one. The paint meter listens beside them as an
 * application-wide event filter.
 */
#include "pumps.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <utility>

namespace bench {

void SpinningPump::Pump(std::int64_t) { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void StepTimingPump::Restart()
{
    lastExit_ = -1;
    lastI_ = -1;
}

void StepTimingPump::Pump(std::int64_t sleepLimitMs)
{
    const Ns entered = SteadyNs();
    const bool newStep = i_.value() != lastI_;
    lastI_ = i_.value();
    if (newStep && onStep_)
        onStep_();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const Ns dispatched = SteadyNs();
    // The first pass after construction or Restart() only sets the starting mark, as lastExit_ is
    // still -1.
    if (newStep && lastExit_ >= 0) {
        costsUs_.push_back(static_cast<double>(dispatched - lastExit_) / 1e3);
        runPartsUs_.push_back(static_cast<double>(entered - lastExit_) / 1e3);
    }
    inner_.Pump(sleepLimitMs);
    lastExit_ = SteadyNs();
}

void CheckpointPump::Pump(std::int64_t sleepLimitMs)
{
    // The handler is emptied before it is called, so a pass made from inside it cannot call it
    // again.
    if (handler_ && sleepLimitMs == toolkit::EventPump::kNoLimit && i_.value() == at_)
        std::exchange(handler_, nullptr)();
    inner_.Pump(sleepLimitMs);
}

PaintMeter::PaintMeter() { QCoreApplication::instance()->installEventFilter(this); }

PaintMeter::~PaintMeter() { QCoreApplication::instance()->removeEventFilter(this); }

void PaintMeter::EndStep() { steps_.push_back(std::exchange(step_, {})); }

std::vector<double> PaintMeter::Areas() const
{
    std::vector<double> areas;
    for (const Step& step : steps_)
        areas.push_back(step.area);
    return areas;
}

bool PaintMeter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        for (const QRect& r : region)
            step_.area += static_cast<double>(r.width()) * r.height();
        // Shifted from the widget's own coordinates to the window's, so that regions of different
        // widgets can be joined.
        step_.places += region.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
    }
    return false;
}

}  // namespace bench
