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
#include <QJsonObject>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include "support/form_fixture.h"
#include "support/tab_stops.h"
#include "toolkit/qt/focus_ring.h"

using testing::FocusedControl;
using testing::FormFixture;

namespace {

QRect InWindow(QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// What the screen shows once the window has repainted what changed.
QImage Screen(QWidget* window)
{
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of a control that its containers let show, in the window.
QRect ShownPart(QWidget* w)
{
    QRect shown = InWindow(w);
    for (QWidget* c = w->parentWidget(); c && !c->isWindow(); c = c->parentWidget())
        shown &= InWindow(c);
    return shown;
}

// Along each side of `box` that shows in `shown`, within three pixels
// either side of its edge, how many places changed from `before` to
// `after` by 3:1 or more; where fewer than all but the corners did, the
// side as "top 12/57".
QStringList SidesLeftFaint(const QImage& before, const QImage& after, const QRect& box, const QRect& shown)
{
    auto standsOut = [&](int x, int y) {
        return shown.adjusted(-3, -3, 3, 3).contains(x, y) && before.rect().contains(x, y)
               && toolkit::qt::ContrastRatio(after.pixelColor(x, y), before.pixelColor(x, y)) >= 3;
    };
    auto across = [&](int x, int y0) {
        for (int y = y0 - 3; y <= y0 + 3; ++y)
            if (standsOut(x, y))
                return 1;
        return 0;
    };
    auto down = [&](int x0, int y) {
        for (int x = x0 - 3; x <= x0 + 3; ++x)
            if (standsOut(x, y))
                return 1;
        return 0;
    };
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int x = shown.left(); x <= shown.right(); ++x) {
        top += across(x, box.top());
        bottom += across(x, box.bottom());
    }
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        left += down(box.left(), y);
        right += down(box.right(), y);
    }
    // A ring inside a control's border misses a few pixels at each end.
    constexpr int kCorners = 8;
    QStringList faint;
    auto judge = [&](const char* side, bool inSight, int count, int length) {
        if (inSight && count < length - kCorners)
            faint << QStringLiteral("%1 %2/%3").arg(QLatin1String(side)).arg(count).arg(length);
    };
    judge("top", box.top() == shown.top(), top, shown.width());
    judge("bottom", box.bottom() == shown.bottom(), bottom, shown.width());
    judge("left", box.left() == shown.left(), left, shown.height());
    judge("right", box.right() == shown.right(), right, shown.height());
    return faint;
}

// Shows the window and moves the focus once from the keyboard, as a user
// who works with Tab does; then no control holds it.
void ShowForKeyboard(FormFixture& t)
{
    t.form->Show();
    QVERIFY(QTest::qWaitForWindowActive(t.widget()));
    QWidget* gamen = t.widget()->findChild<QWidget*>(QStringLiteral("gamen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != gamen);
    QApplication::focusWidget()->clearFocus();
    QVERIFY(!QApplication::focusWidget());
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

    // From gamen, which holds the focus at first, each Tab of a full round
    // and back to gamen moves the focus on in the layout's order, and the
    // screen shows a ring round the control it comes to: along each side in
    // sight, all but a few pixels at the corners changed by 3:1 or more from
    // what lay there before.
    void everyTabStopShowsItsFocus_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<QStringList>("stops");
        for (const QJsonValue s : testing::TabStopScenarios()) {
            QStringList stops;
            for (const QJsonValue name : s["round"].toArray())
                stops << name.toString();
            stops << QStringLiteral("gamen");
            for (qsizetype n = 1; n <= stops.size(); ++n)
                QTest::addRow("%s: %s", qPrintable(s["what"].toString()), qPrintable(stops[n - 1]))
                    << s.toObject() << stops.first(n);
        }
    }
    void everyTabStopShowsItsFocus()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(QStringList, stops);
        FormFixture t;
        testing::ShowWhatTheRoundBeginsFrom(t, scenario);
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        QCOMPARE(FocusedControl(), QStringLiteral("gamen"));
        QImage before;
        for (qsizetype n = 0; n < stops.size(); ++n) {
            if (n == stops.size() - 1)
                before = Screen(t.widget());
            QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
            QCOMPARE(FocusedControl(), stops[n]);
        }
        const QImage after = Screen(t.widget());
        // A label a run left partly outside gamen's client area shows its ring where it shows.
        QWidget* control = t.widget()->findChild<QWidget*>(stops.last());
        const QStringList faint = SidesLeftFaint(before, after, InWindow(control), ShownPart(control));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
    }

    // gamen's ring, as the page draws it: white on the form's green, a pixel
    // clear of the border, which stays as it was; it goes with the focus.
    void gamenRingLiesAPixelClearOfItsBorder()
    {
        FormFixture t;
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        const QImage unfocused = Screen(t.widget());
        QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Backtab);
        QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("gamen"));
        const QImage focused = Screen(t.widget());
        const QRect frame = InWindow(t.widget()->findChild<QWidget*>(QStringLiteral("gamen")));
        QStringList wrong;
        for (int y = frame.top() - 2; y <= frame.bottom() + 2; ++y)
            for (int x = frame.left() - 2; x <= frame.right() + 2; ++x) {
                const int out = std::max({frame.left() - x, x - frame.right(), frame.top() - y, y - frame.bottom()});
                const QRgb expected = out == 2 ? qRgb(0xFF, 0xFF, 0xFF) : out == 1 ? qRgb(0x00, 0x80, 0x00)
                                                                                   : unfocused.pixel(x, y);
                if (focused.pixel(x, y) != expected)
                    wrong << QStringLiteral("(%1, %2) #%3").arg(x).arg(y).arg(focused.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 6).join(QLatin1Char(' '))));

        QTest::keyClick(t.widget()->windowHandle(), Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("end"));
        const QImage passed = Screen(t.widget());
        const QRect round = frame.adjusted(-2, -2, 2, 2);
        QCOMPARE(passed.copy(round), unfocused.copy(round));
    }

    // Where the focus has not been moved from the keyboard, as when the
    // window opens with it in gamen, no ring shows.
    void gamenShowsNoFocusAtStartUp()
    {
        FormFixture t;
        const QImage reset = t.grab();
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(t.widget()));
        QCOMPARE(FocusedControl(), QStringLiteral("gamen"));
        QCOMPARE(t.grab(), reset);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
