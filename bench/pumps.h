#pragma once

// Event pumps the benchmark puts in place of the program's own, and a meter
// of what the window repaints.

#include <QObject>
#include <QRect>
#include <QRegion>

#include <functional>
#include <optional>
#include <vector>

#include "clocks.h"
#include "format/int16.h"
#include "toolkit/services.h"

namespace bench {

// The literal polling loop: every pass processes what is pending and never
// sleeps, whatever limit the caller allows.
class SpinningPump : public toolkit::EventPump {
public:
    void Pump(std::int64_t sleepLimitMs) override;
};

// Times the work of each step of a run without its wait. A step begins where
// the form's i changes between two passes; its cost is the time from the end
// of the previous step's last pass to the end of the dispatching (the repaint
// above all) at the start of its own first pass, before the wrapped pump may
// sleep. Of that, the part before its first pass is the run's own (moves,
// texts, dots); the rest is the pass that paints and flushes them.
class StepTimingPump : public toolkit::EventPump {
public:
    StepTimingPump(toolkit::EventPump& inner, const format::Int16& i) : inner_(inner), i_(i) {}
    void Pump(std::int64_t sleepLimitMs) override;

    // Forgets the previous run, so its last step is not joined to the next run's first.
    void Restart();
    // Called at each step's first pass, before its events are dispatched.
    void OnStep(std::function<void()> handler) { onStep_ = std::move(handler); }
    const std::vector<double>& costsUs() const { return costsUs_; }
    const std::vector<double>& runPartsUs() const { return runPartsUs_; }

private:
    toolkit::EventPump& inner_;
    const format::Int16& i_;
    std::function<void()> onStep_;
    std::vector<double> costsUs_;
    std::vector<double> runPartsUs_;
    Ns lastExit_ = -1;
    int lastI_ = -1;
};

// Passes on to the wrapped pump; calls the handler once, at the first pass
// that may sleep without limit (a checkpoint) while the form's i is `at`.
class CheckpointPump : public toolkit::EventPump {
public:
    CheckpointPump(toolkit::EventPump& inner, const format::Int16& i, int at, std::function<void()> handler)
        : inner_(inner), i_(i), at_(at), handler_(std::move(handler))
    {
    }
    void Pump(std::int64_t sleepLimitMs) override;

private:
    toolkit::EventPump& inner_;
    const format::Int16& i_;
    int at_;
    std::function<void()> handler_;
};

// Adds up the area of every paint event that reaches a widget.
class PaintMeter : public QObject {
public:
    PaintMeter();
    ~PaintMeter() override;
    // Ends a step: what was painted since the last call is its own.
    void EndStep();
    // The pixels painted in each step, in the order of the calls.
    std::vector<double> Areas() const;
    // Where a step painted, in the window.
    const QRegion& Places(std::size_t step) const { return steps_.at(step).places; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        double area;  // of paint events, whose regions within a widget do not overlap
        QRegion places;
    };
    Step step_{};
    std::vector<Step> steps_;
};

}  // namespace bench
