#include "toolkit/qt/platform.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>

namespace toolkit::qt {

std::uint32_t SystemClock::Milliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void ToolkitPump::Pump(std::int64_t sleepLimitMs)
{
    if (sleepLimitMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // One timer per pass: a pass can nest another run's passes, each with its own limit.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    if (sleepLimitMs > 0)
        wake.start(static_cast<int>(std::min<std::int64_t>(sleepLimitMs, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace toolkit::qt
