// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A full round of Tab at the window: the layout's order, passing over the
// labels parked out of sight. The scenarios are tests/support/tab_stops.json,
// which the web page's test reads too.

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "support/form_fixture.h"

using testing::FormFixture;

namespace {

QJsonArray Scenarios()
{
    QFile file(QStringLiteral(TAB_STOPS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", TAB_STOPS);
    return QJsonDocument::fromJson(file.readAll()).object()["scenarios"].toArray();
}

// The control that holds the focus, by its layout name (the speed box's edit field by the box's).
QString Focused()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return {};
}

}  // namespace

class TabStopsTest : public QObject {
    Q_OBJECT

private slots:
    void fullRound_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        for (const QJsonValue s : Scenarios())
            QTest::newRow(qPrintable(s["what"].toString())) << s.toObject();
    }
    void fullRound()
    {
        QFETCH(QJsonObject, scenario);
        FormFixture t;
        if (scenario["before"].toString() != "reset") {
            t.f().Combo1.SetText("01");
            for (const QJsonValue box : scenario["ticked"].toArray())
                t.form->window().Check(box.toString().toStdString()).SetValue(1);
            t.click(scenario["before"].toString());
            if (scenario["thenReset"].toBool())
                t.click("Command3");
        }
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        QCOMPARE(Focused(), QStringLiteral("gamen"));
        const QJsonArray round = scenario["round"].toArray();
        QStringList seen, expected;
        for (const QJsonValue name : round) {
            expected << name.toString();
            QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
            seen << Focused();
        }
        QCOMPARE(seen, expected);
        // And on round to where it began.
        QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
        QCOMPARE(Focused(), QStringLiteral("gamen"));
    }
};

QTEST_MAIN(TabStopsTest)
#include "tab_stops_test.moc"
