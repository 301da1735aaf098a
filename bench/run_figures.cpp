#include "run_figures.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "clocks.h"
#include "drive.h"
#include "floor.h"
#include "instructions.h"
#include "pumps.h"
#include "reference.h"
#include "run/delay.h"
#include "run/wait.h"
#include "toolkit/application.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/platform.h"
#include "xserver.h"

namespace bench {

namespace {

// The X server the benchmark started for this process, if any.
pid_t XServerPid()
{
    const char* pid = std::getenv("HIREI_BENCH_XSERVER");
    return pid ? static_cast<pid_t>(std::atol(pid)) : 0;
}

Ns ServerCpuNs() { return XServerPid() > 0 ? ProcessCpuNs(XServerPid()) : -1; }

struct Span {
    Ns wall = 0;
    Ns cpu = 0;
    Ns serverCpu = -1;  // of the X server, when known
    double cpuPercent() const { return 100.0 * static_cast<double>(cpu) / static_cast<double>(wall); }
    double serverCpuPercent() const { return 100.0 * static_cast<double>(serverCpu) / static_cast<double>(wall); }
};

// Measures a stretch of time from its construction to stop().
class SpanMeter {
public:
    SpanMeter() : wall_(SteadyNs()), cpu_(CpuNs()), serverCpu_(ServerCpuNs()) {}
    Span stop() const
    {
        const Ns server = ServerCpuNs();
        return {SteadyNs() - wall_, CpuNs() - cpu_, server >= 0 && serverCpu_ >= 0 ? server - serverCpu_ : -1};
    }

private:
    Ns wall_, cpu_, serverCpu_;
};

Span TimeAutomaticRun(app::Form1& form, std::string_view speed)
{
    TickEveryBox(form, speed);
    const SpanMeter meter;
    form.Command2_Click();
    return meter.stop();
}

double Pacing(const Span& run, std::string_view speed)
{
    const double ideal = kSteps * run::DelayOf(speed) * 1e6;
    return static_cast<double>(run.wall) / ideal;
}

double Mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// The program's counter, which also keeps its first reading after arm().
class FirstReadingClock : public toolkit::Clock {
public:
    std::uint32_t Milliseconds() override
    {
        const Ns ms = SteadyNs() / 1'000'000;
        if (!first_)
            first_ = ms;
        return static_cast<std::uint32_t>(ms);
    }
    void arm() { first_.reset(); }
    Ns first() const { return *first_; }

private:
    std::optional<Ns> first_;
};

void BusyFor(Ns ns)
{
    for (const Ns end = SteadyNs() + ns; SteadyNs() < end;) {
    }
}

// How late a wait returns past the moment its counter has advanced by the
// delay, the earliest moment it may return. Between waits stands a stretch
// of busy work, as a step's drawing would, so that waits begin at every
// phase of the millisecond.
std::vector<double> WaitLatenessMs(toolkit::Services& services, toolkit::Clock& programClock)
{
    static constexpr std::int32_t kDelays[] = {1, 2, 5, 10, 20};
    FirstReadingClock clock;
    services.SetClock(clock);
    std::vector<double> lateness;
    unsigned phase = 12345;
    for (int k = 0; k < 150; ++k) {
        phase = phase * 1103515245u + 12345u;
        BusyFor((phase >> 8) % 900'000);
        const std::int32_t ms = kDelays[k % std::size(kDelays)];
        clock.arm();
        run::Wait(services, ms);
        const Ns returned = SteadyNs();
        const Ns due = (clock.first() + ms) * 1'000'000;
        lateness.push_back(static_cast<double>(returned - due) / 1e6);
    }
    services.SetClock(programClock);
    return lateness;
}

// A manual two-mover run at "01", held at its 5-minute stop for 2 s and
// then released by a reset.
Span StandAtCheckpoint(app::Form1& form, toolkit::Services& services, toolkit::EventPump& programPump)
{
    TickEveryBox(form, "01");
    Span span;
    std::optional<SpanMeter> meter;
    QTimer release;
    release.setSingleShot(true);
    release.setTimerType(Qt::PreciseTimer);
    QObject::connect(&release, &QTimer::timeout, [&] {
        span = meter->stop();
        form.Command3_Click();
    });
    CheckpointPump watch(programPump, form.i, 355, [&] {
        meter.emplace();
        release.start(2000);
    });
    services.SetPump(watch);
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        form.Command5_Click();
        loop.quit();
    });
    loop.exec();
    services.SetPump(programPump);
    return span;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The plain Qt program's window beside the program's, and runs of the two at
// "20" in turn, each timed step by step: the ratios of each pair, taken
// moments apart, leave out most of what the machine's other load adds.
void CompareWithPlainQt(Report& report, app::Form1& form, toolkit::Services& services, toolkit::EventPump& programPump,
                        const Span& programAt20, double programStep)
{
    QWidget* window = form.window().widget();
    PlainWindow plain(window->findChild<toolkit::qt::CanvasWidget*>()->drawing().copy());
    plain.widget()->move(window->geometry().right() + 40, window->geometry().top());
    plain.widget()->show();
    plain.Run(services, "01");

    std::vector<double> cpu, cpuRatio, timedCpuRatio, stepUs, stepRatio;
    for (int round = 0; round < 3; ++round) {
        // The processor's share of each on its own pump: the timing pump's
        // extra pass at every step would add the same to both.
        const Span program = TimeAutomaticRun(form, "20");
        const SpanMeter meter;
        plain.Run(services, "20");
        const Span reference = meter.stop();
        cpu.push_back(reference.cpuPercent());
        cpuRatio.push_back(program.cpuPercent() / reference.cpuPercent());

        StepTimingPump programTiming(programPump, form.i);
        services.SetPump(programTiming);
        const Span programTimed = TimeAutomaticRun(form, "20");
        StepTimingPump plainTiming(programPump, plain.i);
        services.SetPump(plainTiming);
        const SpanMeter timedMeter;
        plain.Run(services, "20");
        const Span referenceTimed = timedMeter.stop();
        services.SetPump(programPump);
        timedCpuRatio.push_back(programTimed.cpuPercent() / referenceTimed.cpuPercent());
        stepUs.push_back(Mean(plainTiming.costsUs()));
        stepRatio.push_back(Mean(programTiming.costsUs()) / stepUs.back());
    }
    const SpanMeter meter01;
    plain.Run(services, "01");
    report.Add("reference pacing 01", Pacing(meter01.stop(), "01"), "x", 4);
    report.Add("reference cpu", Median(cpu), "%", 2);
    report.Add("reference step cost mean", Median(stepUs), "µs", 1);
    report.Add("cpu / reference", Median(cpuRatio), "x", 2, Goal{Goal::AtMost, 0.6});
    report.Add("cpu / reference, step-timed runs", Median(timedCpuRatio), "x", 2);
    // A step's time after a sleep is mostly the processor fetching the code
    // and data again, which the instructions a step runs leave out; where
    // callgrind can count them, the goal is on them.
    std::string why;
    const std::optional<StepInstructions> counted = MeasureStepInstructions(why);
    const Goal stepGoal{Goal::AtMost, 0.35};
    report.Add("step / reference", Median(stepRatio), "x", 2, counted ? std::nullopt : std::optional(stepGoal));
    if (counted) {
        report.Add("step instructions", counted->program / 1000, "k", 1);
        report.Add("reference step instructions", counted->reference / 1000, "k", 1);
        report.Add("step instructions / reference", counted->program / counted->reference, "x", 3, stepGoal);
    } else {
        std::printf("%s step instructions: not counted: %s\n", QGuiApplication::platformName().toUtf8().constData(),
                    why.c_str());
    }
    // The same from the program's own measured runs above, against the median reference.
    report.Add("cpu / reference, first measured run", programAt20.cpuPercent() / Median(cpu), "x", 2);
    report.Add("step / reference, first timed run", programStep / Median(stepUs), "x", 2);
}

}  // namespace

void MeasureRuns(Report& report, const char* programName)
{
    toolkit::Application application(programName);
    toolkit::Services& services = application.services();
    // The program's own clock and pump, put back after each stand-in.
    toolkit::qt::SystemClock programClock;
    toolkit::qt::ToolkitPump programPump;
    app::Form1 form(services);
    form.Show();

    // Once through first, so that fonts, the picture and the first paints are behind us.
    TimeAutomaticRun(form, "01");

    const Span at20 = TimeAutomaticRun(form, "20");
    report.Add("pacing 20", Pacing(at20, "20"), "x", 4, Goal{Goal::AtMost, 1.01});

    SpinningPump spinning;
    StepTimingPump spinningTiming(spinning, form.i);
    services.SetPump(spinningTiming);
    const Span spun = TimeAutomaticRun(form, "20");
    services.SetPump(programPump);

    for (const char* speed : {"05", "01"}) {
        const Goal goal{Goal::AtMost, 1.01};
        report.Add(std::string("pacing ") + speed, Pacing(TimeAutomaticRun(form, speed), speed), "x", 4,
                   speed == std::string_view("01") ? std::optional(goal) : std::nullopt);
    }
    report.Add("pacing 20 spinning", Pacing(spun, "20"), "x", 4);

    const std::vector<double> lateness = WaitLatenessMs(services, programClock);
    report.Add("wait overshoot mean", Mean(lateness), "ms", 3, Goal{Goal::Below, 0.5});
    report.Add("wait overshoot max", Max(lateness), "ms", 3);

    report.Add("cpu", at20.cpuPercent(), "%", 2, Goal{Goal::Below, 2});
    if (at20.serverCpu >= 0)
        report.Add("X server cpu", at20.serverCpuPercent(), "%", 2);
    report.Add("cpu spinning", spun.cpuPercent(), "%", 1);
    report.Add("cpu ratio", spun.cpuPercent() / at20.cpuPercent(), "x", 1);

    report.Add("checkpoint cpu", StandAtCheckpoint(form, services, programPump).cpuPercent(), "%", 3,
               Goal{Goal::Below, 0.5});

    StepTimingPump timing(programPump, form.i);
    std::vector<double> areas;
    double meanArea = 0;
    // The places of the step whose area is nearest the mean: the same
    // pixels as the square, in the rectangles a step changes.
    std::optional<QRegion> typical;
    {
        PaintMeter paints;
        timing.OnStep([&] { paints.EndStep(); });
        services.SetPump(timing);
        paints.EndStep();
        TimeAutomaticRun(form, "20");
        services.SetPump(programPump);
        timing.OnStep(nullptr);
        // The first entry is what came before the run, the second what the
        // reset painted before the first step.
        areas = paints.Areas();
        areas.erase(areas.begin(), areas.begin() + 2);
        meanArea = Mean(areas);
        double nearest = 0;
        for (std::size_t k = 0; k < areas.size(); ++k) {
            const double off = std::abs(areas[k] - meanArea);
            if (!typical || off < nearest) {
                typical = paints.Places(k + 2);
                nearest = off;
            }
        }
    }
    const double step = Mean(timing.costsUs());
    report.Add("step cost mean", step, "µs", 1);
    report.Add("step cost max", Max(timing.costsUs()), "µs", 1);

    CompareWithPlainQt(report, form, services, programPump, at20, step);

    QWidget* window = form.window().widget();
    const QSize client = window->size();
    report.Add("repaint area mean", 100 * meanArea / (client.width() * client.height()), "% of the window", 2);

    const double floor = Mean(FloorCostsUs(services, client, meanArea, 20, kSteps));
    report.Add("floor mean", floor, "µs", 1);
    report.Add("step / floor", step / floor, "x", 2);

    // Where a step's time goes, and how much of it the sleep before it
    // costs: after 20 ms asleep the processor's caches hold little of the
    // program, and a step or the floor first fetches its code and data again.
    const double runPart = Mean(timing.runPartsUs());
    report.Add("step run part mean", runPart, "µs", 1);
    report.Add("step paint part mean", step - runPart, "µs", 1);
    report.Add("step cost spinning mean", Mean(spinningTiming.costsUs()), "µs", 1);
    report.Add("floor without sleep mean", Mean(FloorCostsUs(services, client, meanArea, 0, kSteps)), "µs", 1);
    if (typical) {
        report.Add("floor of a step's places mean", Mean(FloorCostsUs(services, client, *typical, 20, kSteps)), "µs", 1);
        report.Add("a step's places", typical->rectCount(), "rectangles", 0);
    }
}

}  // namespace bench
