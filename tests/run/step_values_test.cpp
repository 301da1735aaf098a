// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The values a step works out from i and from its time text, through the
// run's own functions: the time value, its text, the walker's top and the
// two difference labels.

#include <QTest>

#include <cmath>
#include <string>

#include "format/number_text.h"
#include "run/step_blocks.h"

using format::Int16;

namespace {

QString Shown(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class StepValuesTest : public QObject {
    Q_OBJECT

private slots:
    void timeValueAndText_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 378 << 0.0 << " 0.0";
        QTest::newRow("second step") << 377 << 0.2 << " .2";
        QTest::newRow("1.0 is skipped") << 373 << 1.1 << " 1.1";
        QTest::newRow("367") << 367 << 2.4 << " 2.4";
        // The order of operations puts the value just above 35 tenths.
        QTest::newRow("362") << 362 << 3.5 << " 3.5";
        QTest::newRow("5 minutes") << 355 << 5.0 << " 5.0";
        QTest::newRow("7.4") << 344 << 7.4 << " 7.4";
        QTest::newRow("7.6") << 343 << 7.6 << " 7.6";
        QTest::newRow("59.8") << 103 << 59.8 << " 59.8";
        QTest::newRow("60") << 102 << 60.0 << " 60.0";
    }
    void timeValueAndText()
    {
        QFETCH(int, i);
        QFETCH(double, minutes);
        QFETCH(QString, text);
        QCOMPARE(run::TimeValue(i), minutes);
        QCOMPARE(Shown(format::TimeText(run::TimeValue(i))), text);
    }

    // Over a whole run the value is a whole number of tenths that grows by 2
    // or 3 tenths a step, and reads exactly 5k minutes k stops in.
    void timeValueOverARun()
    {
        const QList<double> first{0, 0.2, 0.4, 0.6, 0.8, 1.1, 1.3, 1.5, 1.7, 1.9, 2.1, 2.4};
        for (int k = 0; k < first.size(); ++k)
            QCOMPARE(run::TimeValue(378 - k), first[k]);
        const QList<double> last{59.1, 59.3, 59.5, 59.8, 60};
        for (int k = 0; k < last.size(); ++k)
            QCOMPARE(run::TimeValue(106 - k), last[k]);
        double previous = -1;
        for (int i = 378; i >= 102; --i) {
            const double value = run::TimeValue(i);
            const double tenths = std::round(value * 10);
            QCOMPARE(tenths / 10, value);
            if (previous >= 0) {
                const double step = tenths - std::round(previous * 10);
                QVERIFY2(step == 2 || step == 3, qPrintable(QString("i = %1: %2 tenths").arg(i).arg(step)));
            }
            if ((378 - i) % 23 == 0)
                QCOMPARE(value, 5.0 * ((378 - i) / 23));
            previous = value;
        }
    }

    void walkerTop_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("top");
        QTest::newRow("start") << 378 << 378.0;
        QTest::newRow("a third") << 377 << 378 - 1.0 / 3;
        QTest::newRow("15 minutes") << 309 << 355.0;
        QTest::newRow("end") << 102 << 286.0;
    }
    void walkerTop()
    {
        QFETCH(int, i);
        QFETCH(double, top);
        QCOMPARE(run::WalkerTop(i), top);
    }

    // v = T × 2 / 15 is 1 at 7.5 minutes, a time no step shows: below it the
    // label is a space and PlainText's "0.…", from it on SignedText.
    void differenceTexts_data()
    {
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<QString>("manual");
        QTest::newRow("0") << " 0.0" << "0" << " 0";
        QTest::newRow("0.2") << " .2" << "0" << " 0.0266666666666667";
        QTest::newRow("0.4") << " .4" << "0" << " 0.0533333333333333";
        QTest::newRow("0.7, short of a tenth") << " .7" << "0" << " 0.0933333333333333";
        QTest::newRow("0.75, a tenth") << " .75" << "0.1" << " 0.1";
        QTest::newRow("0.8") << " .8" << "0.1" << " 0.106666666666667";
        QTest::newRow("5") << " 5.0" << "0.6" << " 0.666666666666667";
        QTest::newRow("7.4") << " 7.4" << "0.9" << " 0.986666666666667";
        QTest::newRow("7.49, v just below 1") << " 7.49" << "0.9" << " 0.998666666666667";
        QTest::newRow("7.5, v exactly 1") << " 7.5" << "1" << " 1";
        QTest::newRow("7.51, v just above 1") << " 7.51" << "1" << " 1.00133333333333";
        QTest::newRow("7.6") << " 7.6" << "1" << " 1.01333333333333";
        QTest::newRow("10") << " 10.0" << "1.3" << " 1.33333333333333";
        QTest::newRow("15") << " 15.0" << "2" << " 2";
        QTest::newRow("60") << " 60.0" << "8" << " 8";
    }
    void differenceTexts()
    {
        QFETCH(QString, timeText);
        QFETCH(QString, automatic);
        QFETCH(QString, manual);
        QCOMPARE(Shown(run::AutomaticDifferenceText(timeText.toStdString())), automatic);
        QCOMPARE(Shown(run::ManualDifferenceText(timeText.toStdString())), manual);
    }
};

QTEST_APPLESS_MAIN(StepValuesTest)
#include "step_values_test.moc"
