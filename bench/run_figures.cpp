#include "run_figures.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "clocks.h"
#include "drive.h"
#include "instructions.h"
#include "reference.h"
#include "run/delay.h"
#include "toolkit/application.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/form_widget.h"

namespace bench {

namespace {

struct Span {
    Ns wall = 0;
    Ns cpu = 0;
    double cpuPercent() const { return 100.0 * static_cast<double>(cpu) / static_cast<double>(wall); }
};

// Measures a stretch of time from its construction to stop().
class SpanMeter {
public:
    Span stop() const { return {SteadyNs() - wall_, CpuNs() - cpu_}; }

private:
    Ns wall_ = SteadyNs(), cpu_ = CpuNs();
};

template <class Work>
Span Measure(const Work& work)
{
    const SpanMeter meter;
    work();
    return meter.stop();
}

double Pacing(const Span& run, std::string_view speed)
{
    return static_cast<double>(run.wall) / (kSteps * run::DelayOf(speed) * 1e6);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Processor use while a manual run waits at its first stop: 2 s, from a
// moment after the stop's last step has been painted.
Span AtStop(app::Form1& form)
{
    Span span;
    std::optional<SpanMeter> meter;
    QTimer settle, release;
    for (QTimer* timer : {&settle, &release}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(&settle, &QTimer::timeout, [&] {
        meter.emplace();
        release.start(2000);
    });
    QObject::connect(&release, &QTimer::timeout, [&] {
        span = meter->stop();
        form.Command3_Click();
    });
    HoldAtFirstStop(form, [&] { settle.start(100); });
    return span;
}

// The plain Qt program's window beside the program's, and runs of the two
// at "20" in turn: the ratio of each pair, taken moments apart, leaves out
// most of what the machine's other load adds.
void CompareWithPlainQt(Report& report, app::Form1& form, toolkit::Services& services)
{
    QWidget* window = form.window().widget();
    PlainWindow plain(window->findChild<toolkit::qt::CanvasWidget*>()->drawing().copy());
    plain.widget()->move(window->geometry().right() + 40, window->geometry().top());
    plain.widget()->show();
    plain.Run(services, "01");

    std::vector<double> cpu, ratio;
    for (int round = 0; round < 3; ++round) {
        const Span program = Measure([&] { RunToEnd(form, "20"); });
        const Span reference = Measure([&] { plain.Run(services, "20"); });
        cpu.push_back(reference.cpuPercent());
        ratio.push_back(program.cpuPercent() / reference.cpuPercent());
    }
    report.Add("reference cpu", Median(cpu), "%", 2);
    report.Add("cpu / reference", Median(ratio), "x", 2, 0.7);

    std::string why;
    if (const std::optional<StepInstructions> counted = MeasureStepInstructions(why)) {
        report.Add("step instructions", counted->program / 1000, "k", 1);
        report.Add("reference step instructions", counted->reference / 1000, "k", 1);
        report.Add("step instructions / reference", counted->program / counted->reference, "x", 3, 0.35);
    } else {
        std::printf("%s step instructions: not counted: %s\n", report.platform().c_str(), why.c_str());
    }
}

}  // namespace

void MeasureRuns(Report& report, const char* programName)
{
    toolkit::Application application(programName);
    app::Form1 form(application.services());
    form.Show();

    // Once through first, so that fonts, the picture and the first paints are behind us.
    RunToEnd(form, "01");

    const Span at20 = Measure([&] { RunToEnd(form, "20"); });
    report.Add("pacing 20", Pacing(at20, "20"), "x", 4, 1.01);
    for (const char* speed : {"05", "01"})
        report.Add(std::string("pacing ") + speed, Pacing(Measure([&] { RunToEnd(form, speed); }), speed), "x", 4,
                   1.01);
    report.Add("cpu", at20.cpuPercent(), "%", 2);
    report.Add("cpu at a stop", AtStop(form).cpuPercent(), "%", 3, 0.5);
    CompareWithPlainQt(report, form, application.services());
}

}  // namespace bench
