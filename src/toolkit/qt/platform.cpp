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
#include <functional>
#include <optional>
#include <utility>

namespace toolkit::qt {

namespace {

using std::chrono::steady_clock;

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

}  // namespace

// What wakes the program: a timer of the monotonic clock that the counter is
// read from, due at the start of the millisecond in which the counter reads
// what was asked, to the nanosecond, and watched by the toolkit's event
// loop. The toolkit's own timers count whole milliseconds from the moment
// they start, so a wake they gave would come up to a millisecond late, or
// need a second sleep. Where the process can open no such timer, the
// toolkit's own wakes the program once the moment has passed.
class ToolkitLoop::Alarm : public QObject {
public:
    explicit Alarm(std::function<void()> woken)
        : ring_(std::move(woken)), timer_{timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)}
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

    void set(steady_clock::time_point due)
    {
        if (!notifier_) {
            if (fallback_)
                killTimer(std::exchange(fallback_, 0));
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - steady_clock::now()).count();
            fallback_ = startTimer(static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT_MAX)), Qt::PreciseTimer);
            return;
        }
        // A moment already past expires at once; only a zero would disarm.
        const auto ns = std::max<std::int64_t>(
            1, std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count());
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        at.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        timerfd_settime(timer_.fd, TFD_TIMER_ABSTIME, &at, nullptr);
    }

    void cancel()
    {
        if (fallback_)
            killTimer(std::exchange(fallback_, 0));
        if (notifier_) {
            const itimerspec off{};
            timerfd_settime(timer_.fd, TFD_TIMER_ABSTIME, &off, nullptr);
        }
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == fallback_)
            ring();
    }

private:
    void ring()
    {
        if (fallback_)
            killTimer(std::exchange(fallback_, 0));
        ring_();
    }

    std::function<void()> ring_;
    Descriptor timer_;
    std::optional<QSocketNotifier> notifier_;
    int fallback_ = 0;
};

ToolkitLoop::ToolkitLoop() = default;
ToolkitLoop::~ToolkitLoop() = default;

std::uint32_t SystemClock::Milliseconds()
{
    const auto now = steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void ToolkitLoop::WakeAt(std::uint32_t reading)
{
    if (ended_)
        return;
    // Made on first use: the toolkit's event loop may not be there when this is.
    if (!alarm_)
        alarm_ = std::make_unique<Alarm>([this] { Woken(); });
    const auto now = std::chrono::floor<std::chrono::milliseconds>(steady_clock::now().time_since_epoch());
    const auto ahead = static_cast<std::int32_t>(reading - static_cast<std::uint32_t>(now.count()));
    alarm_->set(steady_clock::time_point(now + std::chrono::milliseconds(std::max(ahead, 0))));
}

void ToolkitLoop::Quit()
{
    ended_ = true;
    if (alarm_)
        alarm_->cancel();
    QCoreApplication::quit();
}

}  // namespace toolkit::qt
