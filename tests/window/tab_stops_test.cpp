// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A full round of Tab at the window: the layout's order, passing over the
// labels parked out of sight. The scenarios are tests/support/tab_stops.json,
// which the web page's test reads too.

#include <QTest>

#include "support/form_fixture.h"
#include "support/tab_stops.h"

using testing::FocusedControl;
using testing::FormFixture;
using testing::ShowWhatTheRoundBeginsFrom;
using testing::TabStopScenarios;

class TabStopsTest : public QObject {
    Q_OBJECT

private slots:
    void fullRound_data()
    {
        testing::AddScenarioRows(TabStopScenarios());
    }
    void fullRound()
    {
        QFETCH(QJsonObject, scenario);
        FormFixture t;
        ShowWhatTheRoundBeginsFrom(t, scenario);
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        QCOMPARE(FocusedControl(), QStringLiteral("gamen"));
        const QJsonArray round = scenario["round"].toArray();
        QStringList seen, expected;
        for (const QJsonValue name : round) {
            expected << name.toString();
            QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
            seen << FocusedControl();
        }
        QCOMPARE(seen, expected);
        // And on round to where it began.
        QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("gamen"));
    }
};

QTEST_MAIN(TabStopsTest)
#include "tab_stops_test.moc"
