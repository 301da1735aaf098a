#include "pumps.h"

#include <QCoreApplication>
#include <QPaintEvent>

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
    const bool newStep = i_.value() != lastI_;
    lastI_ = i_.value();
    if (newStep && onStep_)
        onStep_();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const Ns dispatched = SteadyNs();
    if (newStep && lastExit_ >= 0)
        costsUs_.push_back(static_cast<double>(dispatched - lastExit_) / 1e3);
    inner_.Pump(sleepLimitMs);
    lastExit_ = SteadyNs();
}

void CheckpointPump::Pump(std::int64_t sleepLimitMs)
{
    if (handler_ && sleepLimitMs == toolkit::EventPump::kNoLimit && i_.value() == at_)
        std::exchange(handler_, nullptr)();
    inner_.Pump(sleepLimitMs);
}

PaintMeter::PaintMeter() : direct_(toolkit::qt::Damage::directlyPaintedPixels())
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintMeter::~PaintMeter() { QCoreApplication::instance()->removeEventFilter(this); }

double PaintMeter::Take()
{
    // The window paints most changes straight into its backing store, without a paint event.
    const double direct = toolkit::qt::Damage::directlyPaintedPixels();
    return std::exchange(area_, 0) + (direct - std::exchange(direct_, direct));
}

bool PaintMeter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            area_ += static_cast<double>(r.width()) * r.height();
    }
    return false;
}

}  // namespace bench
