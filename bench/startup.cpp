/*
 * Measures start-up from outside the process: the parent notes the time, spawns its own executable
 * with --startup and reads two times back through a pipe. The child builds the form, waits for its
 * first paint, prints the times and does one run before it exits. The parent then subtracts its
 * own spawn time from the child's paint time, so both processes must read the same clock.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/form1.h"
#include "drive.h"
#include "spawn.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"

namespace bench {

namespace {

class FirstPaint : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter sees the event before the widget does; returning false lets the paint go ahead.
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

struct Sample {
    double startupMs;
    double peakMB;
};

Sample SpawnOnce(const std::string& self)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("hirei-bench: pipe");
        std::exit(1);
    }
    const Ns spawned = SteadyNs();
    const pid_t pid = Spawn({self, "--startup"}, {}, out[1]);
    // While the parent held its own copy of the write end, the read loop below would never see the
    // end of the pipe.
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; pid > 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    long long entered = 0, painted = 0;
    // wait4 gives the resource use of this one child, so earlier starts don't count towards its
    // peak.
    if (pid <= 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(text.c_str(), "%lld %lld", &entered, &painted) != 2) {
        std::fprintf(stderr, "hirei-bench: the start-up child failed\n");
        std::exit(1);
    }
    // Linux gives ru_maxrss in units of 1024 bytes: 100000 becomes 102.4 MB.
    return {static_cast<double>(painted - spawned) / 1e6, static_cast<double>(usage.ru_maxrss) * 1024 / 1e6};
}

double Median(std::vector<double> v)
{
    // With seven samples this takes index 3, the middle one; the list must not be empty.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int StartupChild(const char* programName, Ns enteredMain)
{
    toolkit::Application application(programName);
    app::Form1 form(application.services());
    FirstPaint watch;
    form.window().widget()->installEventFilter(&watch);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        std::fputs("hirei-bench: the window was never painted\n", stderr);
        std::_Exit(1);
    });
    guard.start(10'000);
    form.Show();
    // The wait blocks until something happens; the guard's timer also ends it, so a window that
    // never paints can't hang the child.
    while (!watch.seen)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const Ns painted = SteadyNs();
    guard.stop();
    form.window().widget()->removeEventFilter(&watch);
    std::printf("%lld %lld\n", static_cast<long long>(enteredMain), static_cast<long long>(painted));
    std::fflush(stdout);

    RunToEnd(form, "01");
    return 0;
}

void MeasureStartup(Report& report)
{
    constexpr int kStarts = 7;
    const std::string self = OwnPath();
    std::vector<double> startup, peak;
    for (int k = 0; k < kStarts; ++k) {
        const Sample s = SpawnOnce(self);
        startup.push_back(s.startupMs);
        peak.push_back(s.peakMB);
    }
    report.Add("start-up", Median(startup), "ms", 1);
    report.Add("peak memory", *std::max_element(peak.begin(), peak.end()), "MB", 1);
}

}  // namespace bench
