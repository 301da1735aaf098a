// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random sequences of clicks, ticks and speed texts, delivered at random
// passes of the event loop while runs nest inside runs, on the fake clock.
// After every pass and every event it checks what holds whatever the
// sequence: the flag, the loop index, when Next may be enabled, that a
// checkpoint waits while the flag is clear, that every run ends, that a run
// a nested handler ended changes nothing more, and that a window whose last
// change was a reset shows the reset picture. Quit is clicked in a copy of
// the process, which must end every run at once; the sequence ends there.
//
// HIREI_RANDOM_SEED picks the seed (printed at the start and with any
// failure), HIREI_RANDOM_SEQUENCE replays one sequence of it, and
// HIREI_RANDOM_SECONDS bounds the time (10 s unless set).

#include <QImage>
#include <QPainter>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "format/number_read.h"
#include "format/number_text.h"
#include "run/step_blocks.h"
#include "support/first_difference.h"
#include "support/form_fixture.h"
#include "support/scene.h"

using format::Int16;
using testing::FirstDifference;
using testing::FormFixture;

namespace {

std::optional<unsigned long long> FromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::strtoull(text, nullptr, 10);
}

// Whether a copy of the process made now can run the toolkit: no thread but
// this one and the test library's watchdog, which the copy does not need.
bool ForkableThreads()
{
    int others = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.' || std::atol(entry->d_name) == getpid())
                continue;
            std::FILE* comm = std::fopen(("/proc/self/task/" + std::string(entry->d_name) + "/comm").c_str(), "r");
            char name[32] = {};
            if (comm) {
                if (!std::fgets(name, sizeof name, comm))
                    name[0] = 0;
                std::fclose(comm);
            }
            others += std::string(name) != "QtTest Watchdog\n";
        }
        closedir(dir);
    }
    return others == 0;
}

const char* const kRunButtons[] = {"Command1", "Command2", "Command4", "Command5"};
const char* const kSpeeds[] = {"0", "", "-5", "abc", "1e400", "3000000000", "-1e400", "0.4",
                               "1", "1.5", "2", "5", "20", " 7", "12ms", "40"};

struct Totals {
    long sequences = 0, events = 0, quits = 0, resetPictures = 0;
    std::size_t deepest = 0;
};

// A run in progress, as the test sees it from outside.
struct Level {
    explicit Level(bool manual) : manual(manual) {}
    bool manual;
    bool disturbed = false;  // a reset or a run has returned into its step
    int ownI = 0;            // i of the step it is in, as long as nothing disturbed it
    int leftI = 0;           // i as the last nested reset or run left it
    // Whether its last pass may have been in a checkpoint; a checkpoint that
    // waits goes on waiting whatever a nested handler does to i.
    bool mayBeInCheckpoint = false;
    // A checkpoint that waits and finds the flag clear after a pass waits on.
    bool mustPassAgain = false;
    // What the window held when the last nested reset or run returned: a
    // run ended so draws and moves nothing more.
    testing::Scene left;
    // And, for one such return in four, the picture box: a dot drawn later shows.
    QImage leftPicture;
};

// The fake loop of one sequence: the clock moves to the wake asked for, or
// part of the way for a short one so that a delay takes several passes and
// the program is woken early, and every pass goes to the check; after each
// wake, `settle` sees which runs have ended.
class RandomLoop : public toolkit::EventLoop {
public:
    RandomLoop(testing::FakeClock& clock, std::function<void(std::int64_t)> pass, std::function<void()> settle)
        : clock_(clock), pass_(std::move(pass)), settle_(std::move(settle)) {}
    std::mt19937_64* rng = nullptr;
    const std::string* name = nullptr;
    long passes = 0;
    bool quit = false;

    void WakeAt(std::uint32_t reading) override
    {
        due_ = reading;
        armed_ = true;
    }
    void Quit() override { quit = true; }

    // Passes for as long as runs are in progress.
    void Run(const std::function<std::size_t()>& runsInProgress)
    {
        while (!quit && runsInProgress() > 0) {
            if (++passes > 5'000'000)
                qFatal("%s: still waiting after %ld passes: a run that never ends", name->c_str(), passes);
            if (!armed_) {
                pass_(testing::kNoLimit);
                continue;
            }
            armed_ = false;
            const std::int64_t ahead = static_cast<std::int32_t>(due_ - clock_.now);
            if (ahead > 0) {
                const std::int64_t step = ahead > 50 ? ahead : std::uniform_int_distribution<std::int64_t>(1, ahead)(*rng);
                clock_.now += static_cast<std::uint32_t>(step);
            }
            pass_(ahead > 0 ? ahead : 0);
            if (quit)
                return;
            Woken();
            settle_();
        }
    }

private:
    testing::FakeClock& clock_;
    std::function<void(std::int64_t)> pass_;
    std::function<void()> settle_;
    std::uint32_t due_ = 0;
    bool armed_ = false;
};

class Sequence {
public:
    Sequence(FormFixture& t, FormFixture& reference, Totals& totals, unsigned long long seed, long index,
             bool forkForQuit)
        : t_(t), reference_(reference), totals_(totals), forkForQuit_(forkForQuit),
          rng_(seed ^ (0x9E3779B97F4A7C15ull * static_cast<unsigned long long>(index + 1))),
          loop_(t.clock, [this](std::int64_t limit) { Pass(limit); }, [this] { Settle(); })
    {
        name_ = "HIREI_RANDOM_SEED=" + std::to_string(seed) + " HIREI_RANDOM_SEQUENCE=" + std::to_string(index);
        loop_.rng = &rng_;
        loop_.name = &name_;
    }

    // Plays the sequence; gives the first broken rule, or nothing.
    std::optional<std::string> Play()
    {
        const std::uint32_t starts[] = {1000, 0xFFFFFFFFu, 0x7FFFFFFFu, static_cast<std::uint32_t>(rng_())};
        t_.clock.now = starts[Pick(4)] - static_cast<std::uint32_t>(Pick(3000));
        t_.application.services().SetLoop(loop_);
        auto& f = t_.f();
        for (auto* box : Boxes())
            box->SetValue(Chance(0.5));
        f.Combo1.SetText(Chance(0.7) ? std::to_string(1 + Pick(30)) : kSpeeds[Pick(std::size(kSpeeds))]);
        t_.form->Command3_Click();
        AfterReset();
        // One sequence in four mostly starts runs inside runs.
        const bool deep = Chance(0.25);
        runShare_ = deep ? 0.85 : 0.35;
        eventRate_ = std::uniform_real_distribution<double>(0.002, deep ? 0.3 : 0.1)(rng_);
        maxEvents_ = 1 + Pick(deep ? 120 : 40);
        maxDepth_ = 1 + Pick(deep ? 40 : 8);

        while (!ended_ && events_ < maxEvents_) {
            Deliver(Chance(0.7) ? Event::Run : RandomEvent());
            loop_.Run([this] { return std::size_t(t_.form->RunsInProgress()); });
        }
        if (!levels_.empty())
            Fail("a run is still in progress at the end");
        t_.application.services().SetLoop(t_.loop);
        totals_.sequences += 1;
        return failure_;
    }

private:
    enum class Event { Run, Reset, Next, Quit, Box, Speed };

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    std::vector<toolkit::CheckBox*> Boxes()
    {
        auto& f = t_.f();
        return {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6};
    }

    Event RandomEvent()
    {
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (r < 0.01)
            return Event::Quit;
        if (r < runShare_)
            return Event::Run;
        // The rest in shares of 3 : 4 : 3 : 3.
        const double rest = (r - runShare_) / (1 - runShare_);
        if (rest < 3 / 13.0)
            return Event::Reset;
        if (rest < 7 / 13.0)
            return Event::Next;
        return rest < 10 / 13.0 ? Event::Box : Event::Speed;
    }

    // After Quit, or once something failed, the runs are only let end.
    bool Unwinding() const { return ended_ || failure_.has_value(); }
    bool Draining() const { return Unwinding() || events_ >= maxEvents_; }

    void Fail(const std::string& what)
    {
        if (failure_)
            return;
        std::string log;
        for (const std::string& line : log_)
            log += "\n    " + line;
        failure_ = name_ + ": after event " + std::to_string(events_) + " at depth " + std::to_string(levels_.size())
                   + ", i = " + std::to_string(t_.form->i.value()) + ": " + what + log;
    }
    void Expect(bool holds, const std::string& what)
    {
        if (!holds)
            Fail(what);
    }

    void Note(const std::string& what)
    {
        log_.push_back(std::to_string(events_) + " depth " + std::to_string(levels_.size()) + " i "
                       + std::to_string(t_.form->i.value()) + ": " + what);
        if (log_.size() > 30)
            log_.erase(log_.begin());
    }

    // The checkpoint's two tests for level l at the current i.
    bool AtCheckpoint(const Level& l) const
    {
        const int i = t_.form->i.value();
        const auto minutes = format::LeadingNumber(format::TimeText(run::TimeValue(l.ownI)));
        return l.manual && (i - 102) % 23 == 0 && minutes && minutes.value() < 60;
    }

    void CheckFlagAndNext(std::optional<std::int64_t> passLimit)
    {
        const int flag = t_.form->nextFlag.value();
        Expect(flag == 0 || flag == 1, "nextFlag is " + std::to_string(flag));
        const bool enabled = t_.f().Command6.Enabled();
        if (enabled && !checkpointSinceReset_) {
            // Only a checkpoint enables Next, and it processes events at once:
            // in a pass that belongs to no delay.
            const bool checkpointPass = passLimit && *passLimit <= 0 && !levels_.empty() && AtCheckpoint(levels_.back());
            Expect(checkpointPass, "Next enabled with no checkpoint since the last reset");
            checkpointSinceReset_ = true;
        }
        Expect(enabled || !nextSeenEnabled_, "Next disabled by something other than a reset");
        nextSeenEnabled_ = enabled;
    }

    void AfterReset()
    {
        checkpointSinceReset_ = false;
        nextSeenEnabled_ = false;
    }

    void Pass(std::int64_t limit)
    {
        // A checkpoint can wait with Next disabled: a reset nested in a run
        // nested in it disabled Next and that run's checkpoint cleared the
        // flag. Only Initial screen or a run releases it then.
        const bool stuck = limit == testing::kNoLimit && !t_.f().Command6.Enabled();
        if (Unwinding()) {
            if (limit == testing::kNoLimit)
                t_.click(stuck ? "Command3" : "Command6");  // a patient user lets every run end
            return;
        }
        if (levels_.empty()) {
            Fail("events processed with no run in progress");
            return;
        }
        Level& l = levels_.back();
        l.mustPassAgain = false;
        const int i = t_.form->i.value();
        if (l.disturbed) {
            Expect(i == l.leftI, "i moved after a nested handler: " + std::to_string(l.leftI) + " was left");
            ExpectUnchanged(l);
        } else {
            Expect(i >= 102 && i <= 378 && (l.ownI == 0 || i <= l.ownI), "i left the run's own steps");
            if (i != l.ownI)
                l.mayBeInCheckpoint = false;
            l.ownI = i;
        }
        // Every delay that processes events begins with a pass that may sleep.
        if (limit > 0)
            l.mayBeInCheckpoint = false;
        else if (AtCheckpoint(l))
            l.mayBeInCheckpoint = true;
        if (limit == testing::kNoLimit) {
            Expect(l.mayBeInCheckpoint, "a pass that waits for Next outside a checkpoint");
            Expect(t_.form->nextFlag == Int16(0), "waiting for Next while the flag is set");
        }
        CheckFlagAndNext(limit);
        if (limit == testing::kNoLimit) {
            Deliver(Chance(Draining() ? 0 : 0.3) ? RandomEvent() : stuck ? Event::Reset : Event::Next);
            levels_.back().mustPassAgain = t_.form->nextFlag == Int16(0);
        } else if (!Draining() && Chance(eventRate_))
            Deliver(RandomEvent());
    }

    void Deliver(Event event)
    {
        ++events_;
        totals_.events += 1;
        switch (event) {
        case Event::Run: return StartRun(kRunButtons[Pick(4)]);
        case Event::Reset: return ClickReset();
        case Event::Next: return ClickNext();
        case Event::Quit: return ClickQuit();
        case Event::Box: {
            const std::size_t k = Pick(6);
            const int value = Chance(0.5);
            Note("Check" + std::to_string(k + 1) + " " + std::to_string(value));
            Boxes()[k]->SetValue(value);
            return;
        }
        case Event::Speed: {
            const char* speed = kSpeeds[Pick(std::size(kSpeeds))];
            Note(std::string("speed \"") + speed + "\"");
            t_.f().Combo1.SetText(speed);
            return;
        }
        }
    }

    // The window, the speed box blacked out: which part of a text too long
    // for the box it shows depends on the texts it held before.
    static QImage WithoutSpeedBox(FormFixture& t)
    {
        QImage image = t.grab();
        QPainter(&image).fillRect(t.widget()->findChild<QWidget*>("Combo1")->geometry(), Qt::black);
        return image;
    }

    // What gamen shows: the check boxes and the speed box lie outside it.
    QImage PictureBox() const { return t_.widget()->findChild<QWidget*>("gamen")->grab().toImage(); }

    // Next aside, which a checkpoint may still enable.
    testing::Scene SceneNow()
    {
        testing::Scene scene = testing::SceneOf(t_.f());
        scene.nextEnabled = false;
        return scene;
    }
    void ExpectUnchanged(const Level& l)
    {
        if (l.disturbed && !failure_ && SceneNow() != l.left)
            Fail("a run went on drawing after a nested handler ended it: "
                 + testing::Describe(SceneNow()).toStdString() + " after " + testing::Describe(l.left).toStdString());
    }

    // What a nested reset or run left i at, for the run it returned into.
    void ReturnedInto(int left)
    {
        if (!levels_.empty()) {
            levels_.back().disturbed = true;
            levels_.back().leftI = left;
            levels_.back().left = SceneNow();
            levels_.back().leftPicture = Chance(0.25) ? PictureBox() : QImage();
        }
    }

    void StartRun(const char* button)
    {
        if (levels_.size() >= maxDepth_)
            return ClickNext();
        Note(std::string("run ") + button);
        const bool manual = button[7] == '4' || button[7] == '5';
        levels_.emplace_back(manual);
        totals_.deepest = std::max(totals_.deepest, levels_.size());
        resetLast_ = false;
        AfterReset();
        t_.click(button);
        // A run that waits nowhere has ended already.
        Settle();
    }

    // The levels whose runs have ended, innermost first.
    void Settle()
    {
        while (levels_.size() > static_cast<std::size_t>(t_.form->RunsInProgress()))
            RunEnded();
    }

    void RunEnded()
    {
        const Level inner = levels_.back();
        levels_.pop_back();
        const std::string button = "the run";
        if (ended_)
            return;
        Expect(!inner.mustPassAgain, button + " left a checkpoint whose flag was clear");
        ExpectUnchanged(inner);
        Expect(inner.leftPicture.isNull() || PictureBox() == inner.leftPicture,
               button + " drew after a nested handler ended it");
        // Undisturbed, a run leaves 101; disturbed, one less than it was left.
        const int expected = inner.disturbed ? inner.leftI - 1 : 101;
        Expect(t_.form->i == Int16(expected), button + " ended at i = "
                                                  + std::to_string(t_.form->i.value()) + ", not "
                                                  + std::to_string(expected));
        ReturnedInto(t_.form->i.value());
        CheckFlagAndNext(std::nullopt);
        if (levels_.empty())
            CheckResetPicture();
    }

    void ClickReset()
    {
        Note("reset");
        resetLast_ = true;
        AfterReset();
        t_.click("Command3");
        Expect(t_.form->i == Int16(7) && t_.form->nextFlag == Int16(1) && !t_.f().Command6.Enabled(),
               "the reset did not leave i 7, nextFlag 1 and Next disabled");
        ReturnedInto(7);
        CheckFlagAndNext(std::nullopt);
        if (levels_.empty())
            CheckResetPicture();
    }

    void ClickNext()
    {
        const bool enabled = t_.f().Command6.Enabled();
        const Int16 flag = t_.form->nextFlag;
        const Int16 i = t_.form->i;
        Note(enabled ? "Next" : "Next (disabled)");
        t_.click("Command6");
        Expect(t_.form->nextFlag == (enabled ? Int16(1) : flag), "Next did not just set the flag");
        Expect(t_.form->i == i, "Next moved i");
        CheckFlagAndNext(std::nullopt);
    }

    // In a copy of the process, Quit must end every run at once and the
    // loop with them, and nothing of the runs may go on; here the sequence ends.
    void ClickQuit()
    {
        Note("Quit");
        ended_ = true;
        if (!forkForQuit_)
            return;
        totals_.quits += 1;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const testing::Scene before = SceneNow();
            const Int16 i = t_.form->i;
            const long passes = loop_.passes;
            t_.click("end");
            bool ended = loop_.quit && t_.form->engine().Depth() == 0 && t_.form->RunsInProgress() == 0;
            loop_.Run([this] { return t_.form->engine().Depth(); });
            ended = ended && loop_.passes == passes && SceneNow() == before && t_.form->i == i;
            _exit(ended ? 0 : 3);
        }
        int status = 0;
        Expect(child > 0 && waitpid(child, &status, 0) == child, "no copy of the process to quit");
        Expect(WIFEXITED(status) && WEXITSTATUS(status) == 0,
               "Quit did not end the program at once: status " + std::to_string(status));
    }

    // A window whose last change was a reset shows the reset picture: the
    // same boxes ticked, the same speed text, and Next as the runs left it.
    void CheckResetPicture()
    {
        if (!resetLast_ || failure_)
            return;
        totals_.resetPictures += 1;
        auto& r = reference_.f();
        r.Combo1.SetText(t_.f().Combo1.Text());
        const auto boxes = Boxes();
        const std::vector<toolkit::CheckBox*> referenceBoxes{&r.Check1, &r.Check2, &r.Check3,
                                                             &r.Check4, &r.Check5, &r.Check6};
        for (std::size_t k = 0; k < boxes.size(); ++k)
            referenceBoxes[k]->SetValue(boxes[k]->Value());
        reference_.form->Command3_Click();
        r.Command6.SetEnabled(t_.f().Command6.Enabled());
        const QImage shown = WithoutSpeedBox(t_);
        const QImage wanted = WithoutSpeedBox(reference_);
        Expect(shown == wanted, "the window is not the reset picture: " + FirstDifference(shown, wanted).toStdString());
    }

    FormFixture& t_;
    FormFixture& reference_;
    Totals& totals_;
    const bool forkForQuit_;
    std::mt19937_64 rng_;
    RandomLoop loop_;
    std::string name_;
    std::vector<Level> levels_;
    std::vector<std::string> log_;
    std::optional<std::string> failure_;
    double eventRate_ = 0, runShare_ = 0;
    long events_ = 0, maxEvents_ = 0;
    std::size_t maxDepth_ = 0;
    bool ended_ = false;
    bool resetLast_ = true;
    bool checkpointSinceReset_ = false;
    bool nextSeenEnabled_ = false;
};

}  // namespace

class NestingRandomTest : public QObject {
    Q_OBJECT

private slots:
    void randomSequences()
    {
        const unsigned long long seed = FromEnvironment("HIREI_RANDOM_SEED").value_or(std::random_device{}());
        const auto only = FromEnvironment("HIREI_RANDOM_SEQUENCE");
        const auto seconds = std::chrono::seconds(FromEnvironment("HIREI_RANDOM_SECONDS").value_or(10));
        qInfo("seed %llu (HIREI_RANDOM_SEED)", seed);

        FormFixture t;
        FormFixture reference;
        const bool forkForQuit = ForkableThreads();
        if (!forkForQuit)
            qInfo("other threads run: Quit ends a sequence without being clicked");
        Totals totals;
        const auto start = std::chrono::steady_clock::now();
        for (long k = only ? static_cast<long>(*only) : 0; ; ++k) {
            if (const auto failure = Sequence(t, reference, totals, seed, k, forkForQuit).Play())
                QFAIL(failure->c_str());
            if (only || std::chrono::steady_clock::now() - start >= seconds)
                break;
        }
        qInfo("%ld sequences, %ld events, deepest nesting %zu runs, %ld quits in a copy of the process, "
              "%ld reset pictures compared",
              totals.sequences, totals.events, totals.deepest, totals.quits, totals.resetPictures);
    }
};

QTEST_MAIN(NestingRandomTest)
#include "nesting_random_test.moc"
