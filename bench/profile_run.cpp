// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile_run.h"

#include <QCoreApplication>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "clocks.h"
#include "drive.h"
#include "reference.h"
#include "toolkit/application.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/form_widget.h"

namespace bench {

// Out of line and named, so that a profiler can collect inside them alone.
[[gnu::noinline]] void ProfiledRun(app::Form1& form)
{
    TickEveryBox(form, "20");
    form.Command2_Click();
}

[[gnu::noinline]] void ProfiledReferenceRun(PlainWindow& plain, toolkit::Services& services)
{
    plain.Run(services, "20");
}

namespace {

// Processor time a step over one run, every thread, and the process's page
// faults and switches a step. The system's split into user and kernel time
// is sampled at its clock's ticks, too coarse for a run; perf tells it.
class RunMeter {
public:
    RunMeter() : wall_(SteadyNs()), cpu_(CpuNs()) { getrusage(RUSAGE_SELF, &start_); }
    void print(const char* who) const
    {
        rusage end{};
        getrusage(RUSAGE_SELF, &end);
        const Ns wall = SteadyNs() - wall_;
        const Ns cpu = CpuNs() - cpu_;
        const auto perStep = [](long n) { return static_cast<double>(n) / kSteps; };
        std::printf("%s: cpu %.2f %%, %.1f µs a step; a step: %.2f minor faults, %.2f voluntary and %.2f "
                    "involuntary switches; steady clock %.6f to %.6f s\n",
                    who, 100.0 * static_cast<double>(cpu) / static_cast<double>(wall),
                    static_cast<double>(cpu) / 1e3 / kSteps, perStep(end.ru_minflt - start_.ru_minflt),
                    perStep(end.ru_nvcsw - start_.ru_nvcsw), perStep(end.ru_nivcsw - start_.ru_nivcsw),
                    static_cast<double>(wall_) / 1e9, static_cast<double>(wall_ + wall) / 1e9);
        std::fflush(stdout);
    }

private:
    Ns wall_, cpu_;
    rusage start_{};
};

// Waits without sleeping, so that a step starts with the caches and the
// predictors the last one left (or, sweeping, with a large buffer walked
// through after each wait, the data caches emptied): the time a step takes
// outside these waits, against a run that sleeps, is what the sleep costs.
class SpinningWait : public toolkit::EventPump {
public:
    explicit SpinningWait(bool sweep) : buffer_(sweep ? std::size_t{64} << 20 : 0) {}
    void Pump(std::int64_t sleepLimitMs) override
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (sleepLimitMs <= 0)
            return;
        const Ns entered = SteadyNs();
        work_ += entered - lastExit_;
        for (const Ns due = (entered / 1'000'000 + sleepLimitMs) * 1'000'000; SteadyNs() < due;) {
        }
        for (std::size_t k = 0; k < buffer_.size(); k += 64)
            buffer_[k] = static_cast<char>(buffer_[k] + 1);
        lastExit_ = SteadyNs();
    }
    void restart()
    {
        lastExit_ = SteadyNs();
        work_ = 0;
    }
    double workUsPerStep() const { return static_cast<double>(work_) / 1e3 / kSteps; }

private:
    std::vector<char> buffer_;
    Ns lastExit_ = 0;
    Ns work_ = 0;
};

template <class Run>
void RunAlone(const char* who, int runs, SpinningWait* spinning, const Run& run)
{
    for (int k = 0; k < runs; ++k) {
        if (spinning)
            spinning->restart();
        const RunMeter meter;
        run();
        meter.print(who);
        if (spinning)
            std::printf("%s: %.1f µs a step outside the waits\n", who, spinning->workUsPerStep());
    }
}

}  // namespace

int ProfileRun(const char* programName, std::string_view only, int runs, std::string_view wait)
{
    toolkit::Application application(programName);
    toolkit::Services& services = application.services();
    app::Form1 form(services);
    form.Show();
    TickEveryBox(form, "01");
    form.Command2_Click();
    std::optional<SpinningWait> spinning;
    if (wait == "spin" || wait == "sweep") {
        spinning.emplace(wait == "sweep");
        services.SetPump(*spinning);
    }
    SpinningWait* const spin = spinning ? &*spinning : nullptr;
    if (only == "program") {
        RunAlone("program", runs, spin, [&] { ProfiledRun(form); });
        return 0;
    }
    if (only.empty())
        ProfiledRun(form);

    QWidget* window = form.window().widget();
    window->hide();
    PlainWindow plain(window->findChild<toolkit::qt::CanvasWidget*>()->drawing().copy());
    plain.widget()->show();
    plain.Run(services, "01");
    if (only == "reference") {
        RunAlone("reference", runs, spin, [&] { ProfiledReferenceRun(plain, services); });
        return 0;
    }
    ProfiledReferenceRun(plain, services);
    return 0;
}

}  // namespace bench
