// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run engine on its own, on the fake clock and event loop: when a wait
// goes on, which run goes on, what a wait of nothing does, how deep runs
// nest, and what ending them leaves.

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "run/engine.h"
#include "run/wait.h"
#include "support/fake_platform.h"

using testing::FakeClock;
using testing::FakeLoop;

namespace {

// An engine on a fake clock and loop.
struct Bench {
    explicit Bench(std::uint32_t start = 1000) : clock(start), loop(clock)
    {
        loop.OnWake([this] { engine.Woken(); });
        loop.runsInProgress = [this] { return engine.Depth(); };
        loop.passLimit = 10'000'000;
    }
    FakeClock clock;
    FakeLoop loop;
    // Set, the counter moves a millisecond with every reading.
    bool ticking = false;
    run::Engine engine{[this] { return ticking ? clock.now++ : clock.now; }, [this](std::uint32_t r) { loop.WakeAt(r); }};
};

// How deep the stack is here: an address that lies lower the deeper the calls.
std::uintptr_t StackHere()
{
    volatile char here = 0;
    return reinterpret_cast<std::uintptr_t>(&here);
}

// The pieces of the runs below. A coroutine keeps its parameters in its
// frame, where a lambda's captures would be gone with the lambda.
run::Task<> WaitThen(run::Engine& engine, std::int32_t ms, std::function<void()> then)
{
    co_await run::Wait(engine, ms);
    then();
}

run::Task<> WaitsThen(run::Engine& engine, std::int32_t first, std::int32_t second, std::function<void()> then)
{
    co_await run::Wait(engine, first);
    co_await run::Wait(engine, second);
    then();
}

run::Task<> PassThen(run::Engine& engine, std::uint32_t reading, std::function<void()> then)
{
    co_await engine.PassUntil(engine.Counter(), reading);
    then();
}

run::Task<> FlagThen(run::Engine& engine, const format::Int16& flag, std::function<void()> then)
{
    co_await engine.PassUntilSet(flag);
    then();
}

// A checkpoint's loop: looks at the flag, and waits a pass until it is set.
run::Task<> Checkpoint(run::Engine& engine, const format::Int16& flag, int& looks)
{
    do {
        ++looks;
        co_await engine.PassUntilSet(flag);
    } while (flag == 0);
}

run::Task<> ManyWaits(run::Engine& engine, std::int32_t ms, long& waits, std::uintptr_t& first, std::uintptr_t& deepest)
{
    first = deepest = StackHere();
    for (waits = 0; waits < 1'000'000; ++waits) {
        co_await run::Wait(engine, ms);
        deepest = std::min(deepest, StackHere());
    }
}

// Says when it is destroyed.
struct Goes {
    std::vector<int>& destroyed;
    int k;
    ~Goes() { destroyed.push_back(k); }
};

run::Task<> Guarded(run::Engine& engine, std::vector<int>& destroyed, int k, int& wentOn)
{
    const Goes goes{destroyed, k};
    co_await run::Wait(engine, 20);
    ++wentOn;
}

run::Task<> Counts(int& n)
{
    ++n;
    co_return;
}

}  // namespace

class EngineTest : public QObject {
    Q_OBJECT

private slots:
    // A wait asks to be woken at the reading its time ends at, and goes on
    // there and not a millisecond before, however often the loop wakes it
    // early; a wake asked a millisecond early or late would show here.
    void aWaitGoesOnAtItsReading_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<int>("ms");
        QTest::addColumn<qint64>("step");  // how far the loop moves the clock a pass; 0: to the wake
        QTest::newRow("20 ms") << 1000u << 20 << qint64(0);
        QTest::newRow("20 ms, woken every millisecond") << 1000u << 20 << qint64(1);
        QTest::newRow("1 ms") << 1000u << 1 << qint64(0);
        QTest::newRow("across the wrap") << 0xFFFFFFF6u << 20 << qint64(3);
        QTest::newRow("across 2^31") << 0x7FFFFFF6u << 20 << qint64(7);
        QTest::newRow("the longest") << 5u << INT32_MAX << qint64(0);
    }
    void aWaitGoesOnAtItsReading()
    {
        QFETCH(quint32, start);
        QFETCH(int, ms);
        QFETCH(qint64, step);
        Bench b(start);
        b.loop.stepMs = step;
        std::uint32_t wentOnAt = 0;
        QVERIFY(b.engine.Start([&] { return WaitThen(b.engine, ms, [&] { wentOnAt = b.clock.now; }); }));
        QCOMPARE(b.loop.asked.front(), start + static_cast<std::uint32_t>(ms));
        b.loop.Run();
        QCOMPARE(b.engine.Depth(), std::size_t(0));
        QCOMPARE(wentOnAt - start, static_cast<std::uint32_t>(ms));
        // The pass itself, without the wait's second reading of the counter.
        std::vector<std::uint32_t> passedAt;
        QVERIFY(b.engine.Start([&] {
            return PassThen(b.engine, b.clock.now + static_cast<std::uint32_t>(ms), [&] { passedAt.push_back(b.clock.now); });
        }));
        const std::uint32_t from = b.clock.now;
        b.loop.Run();
        QCOMPARE(passedAt, (std::vector<std::uint32_t>{from + static_cast<std::uint32_t>(ms)}));
    }

    // A counter that moves between the wait's reading and its pass's: the
    // pass is measured from the wait's own reading, or it would wait for good.
    void aClockThatMovesAsItIsRead_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("20 ms") << 20;
    }
    void aClockThatMovesAsItIsRead()
    {
        QFETCH(int, ms);
        Bench b;
        b.ticking = true;
        b.loop.passLimit = 1000;
        bool done = false;
        QVERIFY(b.engine.Start([&] { return WaitThen(b.engine, ms, [&] { done = true; }); }));
        try {
            b.loop.Run();
        } catch (const testing::RunawayWait& e) {
            QFAIL(e.what());
        }
        QVERIFY(done);
    }

    // A wait of nothing neither asks the loop nor goes through it, and a run
    // of a million such waits does not deepen the stack; the pass after a
    // wait's time is up goes through the loop, never on inside the wait.
    void aWaitOfNothing_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("0 ms") << 0;
        QTest::newRow("-5 ms") << -5;
    }
    void aWaitOfNothing()
    {
        QFETCH(int, ms);
        Bench b;
        std::uintptr_t first = 0, deepest = 0;
        long waits = 0;
        QVERIFY(b.engine.Start([&] { return ManyWaits(b.engine, ms, waits, first, deepest); }));
        QCOMPARE(waits, 1'000'000L);
        QCOMPARE(b.engine.Depth(), std::size_t(0));
        QVERIFY(b.loop.asked.empty());
        QVERIFY2(first - deepest < 4096, qPrintable(QString::number(first - deepest)));
    }
    void theLastPassGoesThroughTheLoop()
    {
        Bench b;
        int passes = 0;
        b.loop.onPass = [&](std::int64_t) { ++passes; };
        bool done = false;
        QVERIFY(b.engine.Start([&] { return WaitThen(b.engine, 20, [&] { done = true; }); }));
        b.loop.Run();
        QVERIFY(done);
        // The wake at its time, and one more at that reading for the pass
        // that reads the counter again.
        QCOMPARE(passes, 2);
        QCOMPARE(b.loop.asked, (std::vector<std::uint32_t>{1020, 1020}));
    }

    // Only the innermost run goes on: a wake at an outer run's time, as the
    // loop may still hold it, leaves that run waiting while an inner one is
    // in progress; once the inner one ends, the outer goes on from the loop,
    // not inside the inner's end.
    void onlyTheInnermostGoesOn()
    {
        Bench b;
        std::vector<std::uint32_t> outerWentOn;
        bool innerEnded = false;
        bool outerWentOnBeforeTheLoop = false;
        QVERIFY(b.engine.Start([&] { return PassThen(b.engine, 1020, [&] { outerWentOn.push_back(b.clock.now); }); }));
        QVERIFY(b.engine.Start([&] { return WaitThen(b.engine, 100, [&] { innerEnded = true; }); }));
        QCOMPARE(b.engine.Depth(), std::size_t(2));
        // The outer run's time comes and the loop wakes the engine.
        b.clock.now = 1020;
        b.engine.Woken();
        b.clock.now = 1050;
        b.engine.Woken();
        QVERIFY(outerWentOn.empty());
        // The inner run's time, and the pass after it.
        b.clock.now = 1100;
        b.engine.Woken();
        b.engine.Woken();
        QVERIFY(innerEnded);
        outerWentOnBeforeTheLoop = !outerWentOn.empty();
        QVERIFY(!outerWentOnBeforeTheLoop);
        QCOMPARE(b.loop.asked.back(), 1100u);
        b.loop.Run();
        QCOMPARE(outerWentOn, (std::vector<std::uint32_t>{1100}));
    }

    // A wait measures from its own start, so that an outer one goes on after
    // an inner run that took longer than half the counter's range.
    void anOuterWaitAfterAVeryLongInnerRun()
    {
        Bench b;
        bool outerDone = false;
        QVERIFY(b.engine.Start([&] { return WaitThen(b.engine, 1, [&] { outerDone = true; }); }));
        QVERIFY(b.engine.Start([&] { return WaitsThen(b.engine, INT32_MAX, 2, [] {}); }));
        b.loop.Run();
        QVERIFY(outerDone);
        QCOMPARE(b.clock.now - 1000u, 0x80000001u);
    }

    // A checkpoint's pass goes on once a handler has set the flag and said
    // so, and not before; with the flag set already, after one pass.
    void aFlagReleasesTheInnermost()
    {
        Bench b;
        format::Int16 flag = 0;
        int released = 0;
        QVERIFY(b.engine.Start([&] { return FlagThen(b.engine, flag, [&] { ++released; }); }));
        b.loop.Run();
        QCOMPARE(released, 0);
        QCOMPARE(b.engine.Depth(), std::size_t(1));
        flag = 1;
        b.engine.Notify();
        QCOMPARE(released, 0);  // from the loop, once the handler has returned
        b.loop.Run();
        QCOMPARE(released, 1);
        QVERIFY(b.engine.Start([&] { return FlagThen(b.engine, flag, [&] { ++released; }); }));
        QCOMPARE(released, 1);
        b.loop.Run();
        QCOMPARE(released, 2);
    }

    // The pass in which an inner run ran ends with it: a checkpoint below
    // looks at its flag once more, from the loop, and waits on while it is clear.
    void aCheckpointLooksAgainAfterAnInnerRun()
    {
        Bench b;
        format::Int16 flag = 0;
        int looks = 0;
        bool innerEnded = false;
        QVERIFY(b.engine.Start([&] { return Checkpoint(b.engine, flag, looks); }));
        QVERIFY(b.engine.Start([&] { return WaitThen(b.engine, 20, [&] { innerEnded = true; }); }));
        b.loop.Run();
        QVERIFY(innerEnded);
        QCOMPARE(looks, 2);
        QCOMPARE(b.engine.Depth(), std::size_t(1));
        flag = 1;
        b.engine.Notify();
        b.loop.Run();
        QCOMPARE(looks, 2);
        QCOMPARE(b.engine.Depth(), std::size_t(0));
    }

    // Runs nest as deep as memory allows: each started in the first pass of
    // the innermost's wait, every one ends, innermost first.
    void aHundredThousandRuns()
    {
        constexpr int kRuns = 100'000;
        Bench b;
        std::vector<int> ended;
        ended.reserve(kRuns);
        std::size_t deepest = 0;
        int started = 0;
        auto start = [&] {
            const int k = started++;
            QVERIFY(b.engine.Start([&, k] { return WaitsThen(b.engine, 20, 20, [&ended, k] { ended.push_back(k); }); }));
        };
        b.loop.onPass = [&](std::int64_t limit) {
            deepest = std::max(deepest, b.engine.Depth());
            if (limit > 0 && started < kRuns && b.engine.Depth() == static_cast<std::size_t>(started))
                start();
        };
        start();
        b.loop.Run();
        QCOMPARE(deepest, std::size_t(kRuns));
        QCOMPARE(ended.size(), std::size_t(kRuns));
        QCOMPARE(ended.front(), kRuns - 1);
        QCOMPARE(ended.back(), 0);
        qInfo("%zu bytes of coroutine frames a run", b.engine.RunBytes());
    }

    // Ending every run destroys them, innermost first, their destructors
    // running; none goes on afterwards, and none starts.
    void endingDestroysEveryRun_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("30,000") << 30'000;
    }
    void endingDestroysEveryRun()
    {
        QFETCH(int, depth);
        Bench b;
        std::vector<int> destroyed;
        int wentOn = 0;
        for (int k = 0; k < depth; ++k)
            QVERIFY(b.engine.Start([&, k] { return Guarded(b.engine, destroyed, k, wentOn); }));
        b.engine.EndAll();
        QCOMPARE(b.engine.Depth(), std::size_t(0));
        QCOMPARE(destroyed.size(), std::size_t(depth));
        QCOMPARE(destroyed.front(), depth - 1);
        QCOMPARE(destroyed.back(), 0);
        b.clock.now += 100;
        b.engine.Woken();
        QVERIFY(!b.engine.Start([&] { return Counts(wentOn); }));
        QCOMPARE(wentOn, 0);
    }
};

QTEST_GUILESS_MAIN(EngineTest)
#include "engine_test.moc"
