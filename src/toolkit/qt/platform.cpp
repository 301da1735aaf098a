#include "toolkit/qt/platform.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>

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

// The receiver of every sleeping pass's timer. A pass can nest another run's
// passes, each with its own timer and limit; a timer that rings is told from
// the others by its id. A bare timer on one long-lived receiver costs a pass
// far less than a timer object of its own.
class ToolkitPump::Alarm : public QObject {
public:
    struct Pass {
        QBasicTimer timer;
        bool rang = false;
        Pass* outer = nullptr;
    };

    // Keeps a pass on the stack of passes for as long as it sleeps.
    class Sleeping {
    public:
        Sleeping(Alarm& alarm, Pass& pass) : alarm_(alarm), pass_(pass)
        {
            pass_.outer = std::exchange(alarm_.innermost_, &pass_);
        }
        ~Sleeping() { alarm_.innermost_ = pass_.outer; }
        Sleeping(const Sleeping&) = delete;
        Sleeping& operator=(const Sleeping&) = delete;

    private:
        Alarm& alarm_;
        Pass& pass_;
    };

protected:
    void timerEvent(QTimerEvent* event) override
    {
        for (Pass* p = innermost_; p; p = p->outer) {
            if (p->timer.timerId() == event->timerId()) {
                p->timer.stop();
                p->rang = true;
                return;
            }
        }
    }

private:
    Pass* innermost_ = nullptr;
};

ToolkitPump::ToolkitPump() = default;
ToolkitPump::~ToolkitPump() = default;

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
    if (sleepLimitMs < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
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
    // Made on first use: the toolkit's event loop may not be there when the pump is.
    if (!alarm_)
        alarm_ = std::make_unique<Alarm>();
    Alarm::Pass pass;
    {
        const Alarm::Sleeping sleeping(*alarm_, pass);
        pass.timer.start(static_cast<int>(std::min<std::int64_t>(whole, INT_MAX)), Qt::PreciseTimer, alarm_.get());
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // Woken by its own timer, the pass is within a millisecond of the due
    // moment: the fraction is slept now rather than in a pass of its own.
    if (pass.rang)
        std::this_thread::sleep_until(due);
}

}  // namespace toolkit::qt
