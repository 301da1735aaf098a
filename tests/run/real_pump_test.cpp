// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A handler nested in a run through the program's own event pump and clock:
// a short run in real time, and a mouse click that the toolkit delivers while
// the run waits. The window ends as it does on the scripted pump.

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include "app/form1.h"
#include "support/form_fixture.h"
#include "support/scene.h"
#include "toolkit/application.h"
#include "toolkit/qt/form_widget.h"

using format::Int16;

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
};

QTEST_MAIN(RealPumpTest)
#include "real_pump_test.moc"
