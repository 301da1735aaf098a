// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A presenter's remote at the window: at a stop PageDown and → go on as Next
// does, wherever the focus is but in a text field; elsewhere they do what
// they did. The scenarios are tests/support/page_keys.json, which the web
// page's test reads too.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include "support/form_fixture.h"
#include "support/scenario_table.h"

using testing::FormFixture;

namespace {

QJsonArray Scenarios() { return testing::ScenarioTable(PAGE_KEYS); }

Qt::Key KeyOf(const QString& name)
{
    if (name == "PageDown")
        return Qt::Key_PageDown;
    if (name == "PageUp")
        return Qt::Key_PageUp;
    if (name == "ArrowRight")
        return Qt::Key_Right;
    qFatal("no key %s", qPrintable(name));
}

// The focus on the named control, or on none: the window itself then takes the keys.
void Focus(FormFixture& t, const QString& name)
{
    if (name.isEmpty()) {
        if (QWidget* w = QApplication::focusWidget())
            w->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        return;
    }
    QWidget* control = t.widget()->findChild<QWidget*>(name);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QVERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
}

// What the keys must leave as it was, besides the run.
struct Controls {
    int check1, check5;
    std::string speed, time;
    bool operator==(const Controls&) const = default;
};
Controls Now(FormFixture& t)
{
    return {t.f().Check1.Value(), t.f().Check5.Value(), t.f().Combo1.Text(), t.f().Text1.Text()};
}

}  // namespace

class PageKeysTest : public QObject {
    Q_OBJECT

private slots:
    void atAStopOrAfter_data()
    {
        testing::AddScenarioRows(Scenarios());
    }
    void atAStopOrAfter()
    {
        QFETCH(QJsonObject, scenario);
        FormFixture t;
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        t.f().Combo1.SetText("01");
        const QString focus = scenario["focus"].toString();
        const Qt::Key key = KeyOf(scenario["key"].toString());
        QWindow* window = t.widget()->windowHandle();

        if (scenario["after"].toBool()) {
            t.pressNextWhenStopped();
            t.click("Command4");
            QCOMPARE(t.form->i.value(), 101);
            QCOMPARE(t.form->nextFlag.value(), 0);
            Focus(t, focus);
            const Controls before = Now(t);
            QTest::keyClick(window, key);
            QCOMPARE(t.form->nextFlag.value(), 0);
            QVERIFY(Now(t) == before);
            return;
        }

        int firstStop = -1, flagAfterKey = -1, stopsThere = 0;
        Controls before{}, after{};
        t.loop.onIdle = [&] {
            if (firstStop < 0) {
                firstStop = t.form->i.value();
                Focus(t, focus);
                before = Now(t);
                QTest::keyClick(window, key);
                after = Now(t);
                flagAfterKey = t.form->nextFlag.value();
            }
            if (t.form->i.value() == firstStop)
                ++stopsThere;
            if (t.form->nextFlag == 0)
                t.click("Command6");
        };
        t.click("Command4");
        QCOMPARE(firstStop, 355);
        QCOMPARE(flagAfterKey, scenario["goesOn"].toBool() ? 1 : 0);
        // Gone on by the key alone, or waiting until Next was pressed.
        QCOMPARE(stopsThere, 1);
        QVERIFY(after == before);
        QCOMPARE(t.form->i.value(), 101);
    }

    // Where no run waits, → on a button still moves the focus on, as Qt's buttons do.
    void arrowOnAButtonMovesTheFocusElsewhere()
    {
        FormFixture t;
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        QWidget* button = t.widget()->findChild<QWidget*>(QStringLiteral("Command1"));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Right);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != button);
    }
};

QTEST_MAIN(PageKeysTest)
#include "page_keys_test.moc"
