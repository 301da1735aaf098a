#include "toolkit/qt/platform.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace toolkit::qt {

namespace {

using std::chrono::steady_clock;

// The moment the counter will have advanced by ms from its reading now: the
// start of that millisecond, which comes up to 1 ms before now + ms.
steady_clock::time_point CounterDue(steady_clock::time_point now, std::int64_t ms)
{
    return steady_clock::time_point(std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch())
                                    + std::chrono::milliseconds(ms));
}

}  // namespace

std::uint32_t SystemClock::Milliseconds()
{
    const auto now = steady_clock::now().time_since_epoch();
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
    if (sleepLimitMs > 0) {
        const auto now = steady_clock::now();
        const auto due = CounterDue(now, sleepLimitMs);
        // The toolkit's timers count whole milliseconds from now: one wakes at
        // or before the due moment, and the last fraction is slept here.
        const auto whole = std::chrono::floor<std::chrono::milliseconds>(due - now).count();
        if (whole < 1) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            std::this_thread::sleep_until(due);
            return;
        }
        wake.start(static_cast<int>(std::min<std::int64_t>(whole, INT_MAX)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace toolkit::qt
