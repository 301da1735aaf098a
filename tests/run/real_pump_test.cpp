// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs on the program's own event loop and clock: a short run in real time,
// and a mouse click that the toolkit delivers while the run waits, which
// ends the window as on the fake loop; and the loop's wakes, which come at
// the counter's reading asked for, neither a millisecond early nor late.

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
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

        // A timer of no interval fires in every pass of the loop: it watches
        // the run, clicks while it waits, and ends the loop once every run has.
        QEventLoop loop;
        QTimer watch;
        int clicks = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (clicks == 0 && form.i <= Int16(at) && form.i >= Int16(102)) {
                ++clicks;
                QTest::mouseClick(window->findChild<QWidget*>(click), Qt::LeftButton);
            }
            if (form.RunsInProgress() == 0)
                loop.quit();
        });
        QTest::mouseClick(window->findChild<QWidget*>(run), Qt::LeftButton);
        watch.start(0);
        loop.exec();
        watch.stop();

        QCOMPARE(clicks, 1);
        QCOMPARE(form.i, Int16(endI));
        QCOMPARE(form.nextFlag, Int16(endFlag));
        const auto alone = testing::Alone(endsLike);
        alone->f().Combo1.SetText(speed.toStdString());
        QCOMPARE(testing::SceneOf(f, false), testing::SceneOf(alone->f(), false));
        QCOMPARE(window->grab().toImage().convertToFormat(QImage::Format_RGB32), alone->grab());
    }

    // A wake comes once the counter reads what was asked, and in the
    // millisecond it does, woken by the system's timer; by the toolkit's own,
    // which counts whole milliseconds, where the process has no descriptor
    // left for the system's, then up to a millisecond late. Of several wakes
    // on a busy machine some may come late; none may come early.
    void aWakeComesAtItsReading_data()
    {
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<bool>("descriptorsLeft");
        for (const bool left : {true, false}) {
            const char* how = left ? "" : ", no descriptor left";
            for (const qint64 ahead : {0, 1, 2, 7, 30})
                QTest::addRow("%lld ms%s", ahead, how) << ahead << left;
        }
    }
    void aWakeComesAtItsReading()
    {
        QFETCH(qint64, ahead);
        QFETCH(bool, descriptorsLeft);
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
        toolkit::qt::SystemClock clock;
        toolkit::qt::ToolkitLoop wakes;
        QEventLoop loop;
        std::vector<std::int64_t> late;
        std::uint32_t asked = 0;
        int left = 8;
        auto ask = [&] {
            asked = clock.Milliseconds() + static_cast<std::uint32_t>(ahead);
            wakes.WakeAt(asked);
        };
        wakes.OnWake([&] {
            late.push_back(static_cast<std::int32_t>(clock.Milliseconds() - asked));
            if (--left > 0)
                ask();
            else
                loop.quit();
        });
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        ask();
        loop.exec();
        setrlimit(RLIMIT_NOFILE, &descriptors);
        QString seen;
        for (const std::int64_t ms : late)
            seen += QString::number(ms) + " ";
        QCOMPARE(late.size(), std::size_t(8));
        QVERIFY2(*std::min_element(late.begin(), late.end()) >= 0, qPrintable(seen));
        const std::int64_t allowed = descriptorsLeft || ahead == 0 ? 0 : 1;
        QVERIFY2(*std::min_element(late.begin(), late.end()) <= allowed, qPrintable(seen));
    }

    // A wake asked for replaces the one asked for before it, nearer or
    // further: the loop wakes once, at the last one.
    void aWakeReplacesTheLast_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("then");
        QTest::newRow("nearer") << qint64(200) << qint64(20);
        QTest::newRow("further") << qint64(20) << qint64(60);
        QTest::newRow("at once") << qint64(200) << qint64(0);
    }
    void aWakeReplacesTheLast()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, then);
        toolkit::qt::SystemClock clock;
        toolkit::qt::ToolkitLoop wakes;
        std::vector<std::int64_t> at;
        const std::uint32_t start = clock.Milliseconds();
        wakes.OnWake([&] { at.push_back(static_cast<std::int32_t>(clock.Milliseconds() - start)); });
        wakes.WakeAt(start + static_cast<std::uint32_t>(first));
        wakes.WakeAt(start + static_cast<std::uint32_t>(then));
        QTest::qWait(static_cast<int>(std::max(first, then) + 100));
        QCOMPARE(at.size(), std::size_t(1));
        QVERIFY2(at[0] >= then, qPrintable(QString::number(at[0])));
    }

    // After Quit the loop wakes no more.
    void noWakeAfterQuit()
    {
        toolkit::qt::SystemClock clock;
        toolkit::qt::ToolkitLoop wakes;
        int woken = 0;
        wakes.OnWake([&] { ++woken; });
        wakes.WakeAt(clock.Milliseconds() + 10);
        wakes.Quit();
        wakes.WakeAt(clock.Milliseconds() + 10);
        QTest::qWait(60);
        QCOMPARE(woken, 0);
    }
};

QTEST_MAIN(RealPumpTest)
#include "real_pump_test.moc"
