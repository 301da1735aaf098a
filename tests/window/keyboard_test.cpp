// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user of the keyboard or of a screen reader meets: a focus ring that
// stands out on every focusable control, the speed box's list, and the
// window and speed box as a screen reader sees them.

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "support/form_fixture.h"
#include "toolkit/qt/focus_ring.h"

using testing::FormFixture;

namespace {

QRect InWindow(QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Shows the window and moves the focus once from the keyboard, as a user
// who works with Tab does; the focus goes back to gamen.
void ShowForKeyboard(FormFixture& t)
{
    t.form->Show();
    QVERIFY(QTest::qWaitForWindowActive(t.widget()));
    QWidget* gamen = t.widget()->findChild<QWidget*>(QStringLiteral("gamen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != gamen);
    gamen->setFocus(Qt::BacktabFocusReason);
    QVERIFY(gamen->hasFocus());
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("white on the form's green") << QColor(Qt::white) << QColor(0x00, 0x80, 0x00) << 5.14;
        QTest::newRow("black on the form's green") << QColor(Qt::black) << QColor(0x00, 0x80, 0x00) << 4.09;
    }
    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(qreal, ratio);
        QVERIFY2(qAbs(toolkit::qt::ContrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(toolkit::qt::ContrastRatio(a, b))));
        QCOMPARE(toolkit::qt::ContrastRatio(b, a), toolkit::qt::ContrastRatio(a, b));
    }

    // The focus shows as a closed ring inside the control's own box, at
    // least 3:1 against what it covers, and nothing outside the box changes.
    void focusRingStandsOut_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Command1", "Command3", "Command5", "end", "Check1", "Check6", "Combo1", "Text1"})
            QTest::newRow(name) << name;
    }
    void focusRingStandsOut()
    {
        QFETCH(QString, name);
        FormFixture t;
        ShowForKeyboard(t);
        const QImage before = t.grab();
        QWidget* control = t.widget()->findChild<QWidget*>(name);
        control->setFocus(Qt::TabFocusReason);
        QVERIFY(control->hasFocus());
        const QImage after = t.grab();

        const QRect box = InWindow(control);
        QRect changed;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    QVERIFY2(box.contains(x, y), qPrintable(QStringLiteral("changed at (%1, %2)").arg(x).arg(y)));
                    changed |= QRect(x, y, 1, 1);
                }
        // Around the whole control, not a mark at one side of it.
        QVERIFY2(changed.width() >= box.width() - 6 && changed.height() >= box.height() - 6,
                 qPrintable(QStringLiteral("changes only in %1,%2 %3x%4")
                                .arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height())));
        auto standsOut = [&](int x, int y) {
            const qreal ratio = toolkit::qt::ContrastRatio(after.pixelColor(x, y), before.pixelColor(x, y));
            return ratio >= 3 ? QString() : QStringLiteral("(%1, %2) %3:1").arg(x).arg(y).arg(ratio, 0, 'f', 2);
        };
        QStringList faint;
        for (int x = changed.left(); x <= changed.right(); ++x)
            faint << standsOut(x, changed.top()) << standsOut(x, changed.bottom());
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            faint << standsOut(changed.left(), y) << standsOut(changed.right(), y);
        faint.removeAll(QString());
        QVERIFY2(faint.isEmpty(), qPrintable(faint.mid(0, 6).join(QLatin1Char(' '))));
    }

    // Alt+Down opens the speed box's list on the item its text matches;
    // Return there keeps the text, and a move down chooses the next item.
    void speedListOpensOnTheMatchingItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("20 kept") << "20" << 0 << "20";
        QTest::newRow("05 kept") << "05" << 0 << "05";
        QTest::newRow("one down from 20") << "20" << 1 << "40";
        QTest::newRow("one down from 01") << "01" << 1 << "05";
    }
    void speedListOpensOnTheMatchingItem()
    {
        QFETCH(QString, text);
        QFETCH(int, downs);
        QFETCH(QString, chosen);
        FormFixture t;
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        auto* combo = t.widget()->findChild<QComboBox*>(QStringLiteral("Combo1"));
        t.f().Combo1.SetText(text.toStdString());
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
        for (int k = 0; k < downs; ++k)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(QString::fromStdString(t.f().Combo1.Text()), chosen);
    }

    // A screen reader speaks the speed box by its label and still finds the
    // list, the edit field and the action that opens the list.
    void speedBoxAsAScreenReaderMeetsIt()
    {
        FormFixture t;
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(t.widget()));
        auto* combo = t.widget()->findChild<QComboBox*>(QStringLiteral("Combo1"));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(box);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("表示速度"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("20"));

        QCOMPARE(box->childCount(), 2);
        QAccessibleInterface* list = box->child(0);
        QVERIFY(list);
        QCOMPARE(list->object(), combo->view());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(box->indexOfChild(list), 0);
        QAccessibleInterface* edit = box->child(1);
        QVERIFY(edit);
        QCOMPARE(edit->object(), combo->lineEdit());
        QCOMPARE(edit->role(), QAccessible::EditableText);
        QCOMPARE(box->indexOfChild(edit), 1);
        const QPoint inEdit = combo->lineEdit()->mapToGlobal(QPoint(3, 3));
        QCOMPARE(box->childAt(inEdit.x(), inEdit.y()), edit);

        QAccessibleActionInterface* actions = box->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QVERIFY(combo->view()->isVisible());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("20"));
    }

    // A text box shows the program's texts before QLineEdit holds them; the
    // user who tabs into it, and a screen reader, meet the text on the screen.
    void tabIntoATextBoxSelectsTheShownText()
    {
        FormFixture t;
        ShowForKeyboard(t);
        auto* box = t.widget()->findChild<QLineEdit*>(QStringLiteral("Text1"));
        t.f().Text1.SetText("12.5");
        QApplication::processEvents();
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(), QStringLiteral("12.5"));
        QCOMPARE(box->selectedText(), QStringLiteral("12.5"));
        QTest::keyClicks(box, "7");
        QCOMPARE(t.f().Text1.Text(), std::string("7"));
        // A text the program sets while the box has the focus reaches it at once.
        t.f().Text1.SetText("3.5");
        QCOMPARE(box->text(), QStringLiteral("3.5"));
        QCOMPARE(box->cursorPosition(), 0);
    }

    void screenReaderReadsTheShownText()
    {
        FormFixture t;
        auto* box = t.widget()->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(box);
        QVERIFY(edit);
        t.f().Text2.SetText("12.5");
        // A screen reader that starts now finds the text there.
        QAccessible::setActive(true);
        QCOMPARE(edit->text(QAccessible::Value), QStringLiteral("12.5"));
        // While one is listening, every new text.
        t.f().Text2.SetText("3.5");
        QCOMPARE(edit->text(QAccessible::Value), QStringLiteral("3.5"));
        QAccessible::setActive(false);
    }

    void windowAsAScreenReaderMeetsIt()
    {
        FormFixture t;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(t.widget());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        const QString caption = QStringLiteral("４.比例と反比例 (by Tavrin)");
        QCOMPARE(window->text(QAccessible::Name), caption);
        QCOMPARE(t.widget()->windowIconText(), caption);
    }

    // gamen holds the focus in the reset picture, which shows no mark.
    void gamenShowsNoFocusMark()
    {
        FormFixture t;
        const QImage reset = t.grab();
        ShowForKeyboard(t);
        QCOMPARE(t.grab(), reset);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
