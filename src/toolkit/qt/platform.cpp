#include "toolkit/qt/platform.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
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

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

}  // namespace

// What wakes the sleeping passes: a timer of the monotonic clock that the
// counter is read from, due at a moment to the nanosecond and watched by the
// toolkit's event loop. The toolkit's own timers count whole milliseconds
// from the moment they start, so a pass they woke would still have the last
// fraction of a millisecond to sleep: a second sleep and wake-up a step.
// Where the process can open no such timer, the toolkit's own wakes the pass
// once the moment has passed, up to a millisecond late.
// A pass can nest another run's passes, each with its own limit: the timer
// is set for the earliest limit not yet reached, and each limit wakes once.
class ToolkitPump::Alarm : public QObject {
public:
    struct Pass {
        steady_clock::time_point due;
        bool rang = false;
        Pass* outer = nullptr;
    };

    // Keeps a pass on the stack of passes for as long as it sleeps.
    class Sleeping {
    public:
        Sleeping(Alarm& alarm, Pass& pass) : alarm_(alarm), pass_(pass)
        {
            pass_.outer = std::exchange(alarm_.innermost_, &pass_);
            alarm_.set();
        }
        ~Sleeping()
        {
            alarm_.innermost_ = pass_.outer;
            if (!pass_.rang)
                alarm_.set();
        }
        Sleeping(const Sleeping&) = delete;
        Sleeping& operator=(const Sleeping&) = delete;

    private:
        Alarm& alarm_;
        Pass& pass_;
    };

    Alarm() : timer_{timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)}
    {
        if (timer_.fd < 0)
            return;
        notifier_.emplace(timer_.fd, QSocketNotifier::Read);
        connect(&*notifier_, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            if (read(timer_.fd, &expirations, sizeof expirations) == sizeof expirations)
                ring();
        });
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == fallback_)
            ring();
    }

private:
    void set()
    {
        std::optional<steady_clock::time_point> earliest;
        for (const Pass* p = innermost_; p; p = p->outer) {
            if (!p->rang && (!earliest || p->due < *earliest))
                earliest = p->due;
        }
        if (earliest == setFor_)
            return;
        setFor_ = earliest;
        if (!notifier_) {
            if (fallback_)
                killTimer(std::exchange(fallback_, 0));
            if (earliest) {
                const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*earliest - steady_clock::now()).count();
                fallback_ = startTimer(static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT_MAX)), Qt::PreciseTimer);
            }
            return;
        }
        itimerspec due{};
        if (earliest) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(earliest->time_since_epoch()).count();
            due.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            due.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        timerfd_settime(timer_.fd, TFD_TIMER_ABSTIME, &due, nullptr);
    }

    void ring()
    {
        if (fallback_)
            killTimer(std::exchange(fallback_, 0));
        setFor_.reset();
        const auto now = steady_clock::now();
        for (Pass* p = innermost_; p; p = p->outer) {
            if (p->due <= now)
                p->rang = true;
        }
        set();
    }

    Descriptor timer_;
    std::optional<QSocketNotifier> notifier_;
    int fallback_ = 0;
    Pass* innermost_ = nullptr;
    std::optional<steady_clock::time_point> setFor_;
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
    // Made on first use: the toolkit's event loop may not be there when the pump is.
    if (!alarm_)
        alarm_ = std::make_unique<Alarm>();
    Alarm::Pass pass{CounterDue(steady_clock::now(), sleepLimitMs)};
    const Alarm::Sleeping sleeping(*alarm_, pass);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace toolkit::qt
