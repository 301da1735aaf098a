// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A handler nested in a run through the program's own event pump and clock:
// a short run in real time, and a mouse click that the toolkit delivers while
// the run waits. The window ends as it does on the scripted pump.

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "app/form1.h"
#include "support/form_fixture.h"
#include "support/scene.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"
#include "toolkit/qt/platform.h"

using format::Int16;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HIREI_UNDER_SANITIZERS 1
#endif
#endif

class RealPumpTest : public QObject {
    Q_OBJECT

private slots:
    void clickDuringARealWait_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("at");  // the click comes in the first pass at this step or later
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("endI");
        QTest::addColumn<int>("endFlag");
        QTest::addColumn<QString>("endsLike");
        // Between the stops at 0 and 5 minutes, so every pass is in a delay.
        QTest::newRow("Initial screen in a manual run") << "Command5" << "2" << 370 << "Command3" << 6 << 1 << "reset";
        QTest::newRow("a run in an automatic run") << "Command1" << "1" << 300 << "Command2" << 100 << 1 << "Command2";
    }
    void clickDuringARealWait()
    {
        QFETCH(QString, run);
        QFETCH(QString, speed);
        QFETCH(int, at);
        QFETCH(QString, click);
        QFETCH(int, endI);
        QFETCH(int, endFlag);
        QFETCH(QString, endsLike);

        toolkit::Application application("hirei-test");
        app::Form1 form(application.services());
        run::RunForm& f = form.parts();
        QWidget* window = form.window().widget();
        for (auto* box : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6})
            box->SetValue(1);
        f.Combo1.SetText(speed.toStdString());

        // A timer of no interval fires in every pass of the pump: it watches
        // the run, and clicks from inside the wait the pass belongs to.
        QTimer watch;
        int clicks = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (clicks == 0 && form.i <= Int16(at) && form.i >= Int16(102)) {
                ++clicks;
                QTest::mouseClick(window->findChild<QWidget*>(click), Qt::LeftButton);
            }
        });
        watch.start(0);
        QTest::mouseClick(window->findChild<QWidget*>(run), Qt::LeftButton);
        watch.stop();

        QCOMPARE(clicks, 1);
        QCOMPARE(form.i, Int16(endI));
        QCOMPARE(form.nextFlag, Int16(endFlag));
        const auto alone = testing::Alone(endsLike);
        alone->f().Combo1.SetText(speed.toStdString());
        QCOMPARE(testing::SceneOf(f, false), testing::SceneOf(alone->f(), false));
        QCOMPARE(window->grab().toImage().convertToFormat(QImage::Format_RGB32), alone->grab());
    }

    // With nothing to do, a pass sleeps until the counter has advanced by its
    // limit, woken by the system's timer, or by the toolkit's own where the
    // process has no descriptor left for the system's.
    void aLimitEndsASleep_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("descriptorsLeft");
        for (const bool left : {true, false}) {
            const char* how = left ? "" : ", no descriptor left";
            for (const qint64 limit : {1, 2, 7, 30})
                QTest::addRow("%lld ms%s", limit, how) << limit << left;
        }
    }
    void aLimitEndsASleep()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, descriptorsLeft);
        toolkit::qt::SystemClock clock;
        toolkit::qt::ToolkitPump pump;
        for (int k = 0; k < 3; ++k)
            pump.Pump(0);
        bool watchdog = false;
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [&] { watchdog = true; });
        watch.start(3'000);
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        if (!descriptorsLeft) {
#ifdef HIREI_UNDER_SANITIZERS
            QSKIP("the sanitizers open descriptors of their own to check a call");
#endif
            // The lowest free number becomes the limit, so no new one can be opened.
            const int lowest = dup(0);
            close(lowest);
            const rlimit none{static_cast<rlim_t>(lowest), descriptors.rlim_max};
            setrlimit(RLIMIT_NOFILE, &none);
        }
        const std::uint32_t start = clock.Milliseconds();
        pump.Pump(limit);
        const std::int64_t took = clock.Milliseconds() - start;
        setrlimit(RLIMIT_NOFILE, &descriptors);
        QVERIFY(!watchdog);
        QVERIFY2(took >= limit, qPrintable(QString::number(took)));
    }

    // A pass that may sleep long ends soon after an event comes, also when
    // the event's handler has slept in a pass of its own.
    void anEventEndsALongSleep_data()
    {
        QTest::addColumn<qint64>("nested");  // the limit of a pass in the event's handler; -2: none
        QTest::newRow("an event") << qint64(-2);
        QTest::newRow("an event whose handler pumps") << qint64(0);
        QTest::newRow("an event whose handler sleeps 5 ms") << qint64(5);
        QTest::newRow("an event whose handler sleeps until an event") << qint64(toolkit::EventPump::kNoLimit);
    }
    void anEventEndsALongSleep()
    {
        QFETCH(qint64, nested);
        toolkit::qt::ToolkitPump pump;
        QElapsedTimer sinceHandled;
        QTimer::singleShot(10, [&] {
            if (nested == toolkit::EventPump::kNoLimit)
                QTimer::singleShot(20, [] {});
            if (nested != -2)
                pump.Pump(nested);
            sinceHandled.start();
        });
        QElapsedTimer all;
        all.start();
        while (!sinceHandled.isValid() && all.elapsed() < 10'000)
            pump.Pump(5'000);
        QVERIFY(sinceHandled.isValid());
        QVERIFY2(sinceHandled.elapsed() < 2'500, qPrintable(QString::number(sinceHandled.elapsed())));
    }

    // A pass's limit wakes it once: while a handler of its events stands in
    // passes of its own, the pass that holds it wakes them once, at its limit.
    void aLimitWakesOnce_data()
    {
        QTest::addColumn<QList<qint64>>("inner");  // the limits of the handler's passes, in turn
        QTest::addColumn<int>("passes");           // how many the handler's passes are
        QTest::newRow("standing until an event") << QList<qint64>{toolkit::EventPump::kNoLimit} << 2;
        QTest::newRow("standing in long sleeps") << QList<qint64>{2'000} << 2;
        QTest::newRow("standing in short and long sleeps") << QList<qint64>{5, 2'000} << 4;
    }
    void aLimitWakesOnce()
    {
        QFETCH(QList<qint64>, inner);
        QFETCH(int, passes);
        toolkit::qt::ToolkitPump pump;
        int innerPasses = -1;
        QTimer::singleShot(0, [&] {
            bool released = false;
            QTimer release;
            release.setSingleShot(true);
            QObject::connect(&release, &QTimer::timeout, [&] { released = true; });
            release.start(400);
            innerPasses = 0;
            while (!released)
                pump.Pump(inner[innerPasses++ % inner.size()]);
        });
        QElapsedTimer all;
        all.start();
        while (innerPasses < 0 && all.elapsed() < 10'000)
            pump.Pump(20);
        // Up to two more for what else the toolkit may send.
        QVERIFY2(innerPasses >= passes && innerPasses <= passes + 2, qPrintable(QString::number(innerPasses)));
    }
};

QTEST_MAIN(RealPumpTest)
#include "real_pump_test.moc"
