#include "pumps.h"

#include <QCoreApplication>
#include <QPaintEvent>

#include <utility>

#include "toolkit/qt/damage.h"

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
    if (newStep && lastExit_ >= 0) {
        costsUs_.push_back(static_cast<double>(dispatched - lastExit_) / 1e3);
        runPartsUs_.push_back(static_cast<double>(entered - lastExit_) / 1e3);
    }
    inner_.Pump(sleepLimitMs);
    lastExit_ = SteadyNs();
}

void CheckpointPump::Pump(std::int64_t sleepLimitMs)
{
    if (handler_ && sleepLimitMs == toolkit::EventPump::kNoLimit && i_.value() == at_)
        std::exchange(handler_, nullptr)();
    inner_.Pump(sleepLimitMs);
}

PaintMeter::PaintMeter()
{
    toolkit::qt::Damage::recordDirectPaints(&direct_);
    QCoreApplication::instance()->installEventFilter(this);
}

PaintMeter::~PaintMeter()
{
    QCoreApplication::instance()->removeEventFilter(this);
    toolkit::qt::Damage::recordDirectPaints(nullptr);
}

void PaintMeter::EndStep()
{
    steps_.push_back({std::exchange(events_, 0), std::exchange(direct_, {})});
}

std::vector<double> PaintMeter::Areas() const
{
    // Worked out after the run, so that the meter adds little to a step's cost.
    std::vector<double> areas;
    for (const Step& step : steps_) {
        double area = step.events;
        for (const std::vector<QRect>& pass : step.direct) {
            for (const QRect& r : toolkit::qt::UnionOf(pass))
                area += static_cast<double>(r.width()) * r.height();
        }
        areas.push_back(area);
    }
    return areas;
}

std::optional<QRegion> PaintMeter::Places(std::size_t step) const
{
    const Step& s = steps_.at(step);
    if (s.events > 0)
        return std::nullopt;
    std::vector<QRect> all;
    for (const std::vector<QRect>& pass : s.direct)
        all.insert(all.end(), pass.begin(), pass.end());
    return toolkit::qt::UnionOf(all);
}

bool PaintMeter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            events_ += static_cast<double>(r.width()) * r.height();
    }
    return false;
}

}  // namespace bench
