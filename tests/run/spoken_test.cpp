// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds of a run: the window's status line holds what
// each stop shows while the run waits there, and at the run's end its end,
// in the words of the table in tests/support/spoken_texts.json, which the
// web page's test and the desktop's over AT-SPI (screen_reader_test.py) read
// too; that one hears every event a screen reader gets.

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "support/form_fixture.h"
#include "support/scenario_table.h"

using testing::FormFixture;

namespace {

QJsonArray Scenarios() { return testing::ScenarioTable(SPOKEN_TEXTS); }

QAccessibleInterface* StatusOf(FormFixture& t)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(t.widget());
    for (int k = 0; k < window->childCount(); ++k)
        if (window->child(k)->role() == QAccessible::Notification)
            return window->child(k);
    return nullptr;
}

}  // namespace

class SpokenTest : public QObject {
    Q_OBJECT

private slots:
    // The status line is one of the window's children, and says nothing
    // before a run has.
    void statusLineInTheWindow()
    {
        FormFixture t;
        QAccessibleInterface* status = StatusOf(t);
        QVERIFY(status);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(t.widget());
        QCOMPARE(status->parent(), window);
        QCOMPARE(window->child(window->indexOfChild(status)), status);
        QCOMPARE(status->text(QAccessible::Name), QString());
        QVERIFY(status->state().invisible);
    }

    void saidAtEachStopAndAtTheEnd_data()
    {
        testing::AddScenarioRows(Scenarios());
    }
    void saidAtEachStopAndAtTheEnd()
    {
        QFETCH(QJsonObject, scenario);
        FormFixture t;
        t.f().Combo1.SetText("01");
        for (const QJsonValue box : scenario["ticked"].toArray())
            t.form->window().Check(box.toString().toStdString()).SetValue(1);
        const QJsonObject atStop = scenario["atStop"].toObject();
        QStringList stops;  // what the status line held at each stop
        t.loop.onIdle = [&] {
            stops << StatusOf(t)->text(QAccessible::Name);
            const QString press = atStop[QString::number(stops.size())].toString(QStringLiteral("Command6"));
            t.click(press);
        };
        t.click(scenario["run"].toString());
        t.loop.onIdle = nullptr;

        QStringList expected;
        for (const QJsonValue v : scenario["said"].toArray())
            expected << v.toString();
        // Each stop the user met was said before the run waited there.
        const QStringList stopTexts = expected.filter(QStringLiteral("次を押すと進みます"));
        QCOMPARE(stops, stopTexts);
        // The end is said once the run has ended; a run a reset ended says nothing more.
        QCOMPARE(StatusOf(t)->text(QAccessible::Name), expected.last());
        QVERIFY(!StatusOf(t)->state().invisible);
    }
};

QTEST_MAIN(SpokenTest)
#include "spoken_test.moc"
