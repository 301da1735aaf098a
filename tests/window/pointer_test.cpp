// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a mouse, a finger or an input method meets: every control is the
// widget under the point where it shows, at every step of a run, and takes
// a tap as a click, its right-click menu and an input method's text.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "support/form_fixture.h"
#include "window_focus.h"

using testing::FormFixture;

namespace {

// The pointer's events go to the window, as the window system sends them,
// and Qt finds the widget they are for.
QPoint CentreInWindow(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// What a window system finds at a point of the window: the widget the
// pointer's events, its cursor and its tooltip go to.
QWidget* Under(QWidget* window, QPoint inWindow) { return QApplication::widgetAt(window->mapToGlobal(inWindow)); }

QPointingDevice* TouchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Shown whole on the screen, where the window system finds the pointer's
// widgets; the offscreen screen is not much larger than the window.
void ShowOnScreen(FormFixture& t)
{
    t.form->Show();
    t.widget()->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(t.widget()));
}

void Tap(QWidget* window, QPoint inWindow)
{
    QTest::touchEvent(window, TouchScreen()).press(0, inWindow, window);
    QTest::touchEvent(window, TouchScreen()).release(0, inWindow, window);
    QApplication::processEvents();
}

}  // namespace

class PointerTest : public QObject {
    Q_OBJECT

private slots:
    // A pointer that follows a text box through a run, resting on it at each
    // step, finds the box there, with its I-beam; the box stands at its own
    // place in its container.
    void pointerOnATextBoxFindsItAtEveryStep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("time readout") << "Text1";
        QTest::newRow("time label") << "Text2";
        QTest::newRow("difference label") << "Text3";
    }
    void pointerOnATextBoxFindsItAtEveryStep()
    {
        QFETCH(QString, name);
        FormFixture t;
        t.tickAll();
        ShowOnScreen(t);
        auto* box = t.widget()->findChild<QLineEdit*>(name);
        const toolkit::TextBox handle =
            name == "Text1" ? t.f().Text1 : name == "Text2" ? t.f().Text2 : t.f().Text3;
        QStringList wrong;
        int steps = 0;
        t.onEachStep([&](int i) {
            QApplication::processEvents();
            ++steps;
            const QPoint place(static_cast<int>(std::lround(handle.Left())), static_cast<int>(std::lround(handle.Top())));
            if (box->pos() != place)
                wrong << QStringLiteral("i = %1: at %2,%3, its place %4,%5")
                             .arg(i).arg(box->x()).arg(box->y()).arg(place.x()).arg(place.y());
            if (!box->parentWidget()->rect().contains(box->geometry()))
                return;  // the reset's place, below the graph, until the run first moves it
            const QPoint at = CentreInWindow(box);
            QWidget* under = Under(t.widget(), at);
            if (under != box || t.widget()->childAt(at) != box)
                wrong << QStringLiteral("i = %1: %2 under the pointer")
                             .arg(i).arg(under ? under->objectName() : QStringLiteral("nothing"));
            else if (under->cursor().shape() != Qt::IBeamCursor)
                wrong << QStringLiteral("i = %1: no I-beam").arg(i);
        });
        t.run([&] { t.form->Command2_Click(); });
        QCOMPARE(steps, 277);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral("; "))));
    }

    // A tap on a control does what a click there does.
    void tapDoesWhatAClickDoes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("tap");
        for (const char* control : {"Check3", "Combo1", "Command1"}) {
            QTest::addRow("%s clicked", control) << control << false;
            QTest::addRow("%s tapped", control) << control << true;
        }
    }
    void tapDoesWhatAClickDoes()
    {
        QFETCH(QString, control);
        QFETCH(bool, tap);
        FormFixture t;
        t.tickAll();
        ShowOnScreen(t);
        auto* w = t.widget()->findChild<QWidget*>(control);
        const auto press = [&](QPoint inWidget) {
            const QPoint at = w->mapTo(t.widget(), inWidget);
            if (tap)
                Tap(t.widget(), at);
            else
                QTest::mouseClick(t.widget()->windowHandle(), Qt::LeftButton, {}, at);
        };
        if (control == "Check3") {
            press(w->rect().center());
            QCOMPARE(t.f().Check3.Value(), 0);
            press(w->rect().center());
            QCOMPARE(t.f().Check3.Value(), 1);
        } else if (control == "Combo1") {
            // The arrow opens the speed box's list.
            auto* speed = static_cast<QComboBox*>(w);
            press(QPoint(speed->width() - 4, speed->height() / 2));
            QTRY_VERIFY(speed->view()->isVisible());
            speed->hidePopup();
            QTRY_VERIFY(!speed->view()->isVisible());
        } else {
            // The bicycle's automatic run goes to its end, at 60 minutes.
            press(w->rect().center());
            t.loop.Run();
            QCOMPARE(QString::fromStdString(t.f().Text1.Text()), QStringLiteral(" 60.0"));
            QCOMPARE(t.f().Shape1[0].Top(), 102.0f);
        }
    }

    // A right click on a text box, focused or not, opens the line edit's own menu.
    void rightClickOpensTheBoxsMenu_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("unfocused") << false;
        QTest::newRow("focused") << true;
    }
    void rightClickOpensTheBoxsMenu()
    {
        QFETCH(bool, focused);
        FormFixture t;
        ShowOnScreen(t);
        t.f().Text1.SetText("12.5");
        QApplication::processEvents();
        auto* box = t.widget()->findChild<QLineEdit*>(QStringLiteral("Text1"));
        if (focused) {
            if (!testing::KeyboardFocusGiven(t.widget()))
                QSKIP("the window system gives the window no keyboard focus");
            box->setFocus(Qt::MouseFocusReason);
            QVERIFY(box->hasFocus());
        }
        QStringList actions;
        QWidget* menuParent = nullptr;
        // The menu runs a loop of its own: it is read and closed from inside it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuParent = menu->parentWidget();
                for (QAction* a : menu->actions())
                    if (!a->isSeparator())
                        actions << a->text();
                menu->close();
            }
        });
        poll.start(10);
        QTest::mouseClick(t.widget()->windowHandle(), Qt::RightButton, {}, CentreInWindow(box));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(menuParent, box);
        QVERIFY2(actions.filter(QStringLiteral("Copy")).size() == 1, qPrintable(actions.join(QStringLiteral(", "))));
        QVERIFY2(actions.filter(QStringLiteral("Select All")).size() == 1, qPrintable(actions.join(QStringLiteral(", "))));
    }

    // An input method working in a focused box asks it what it holds and
    // commits its text there, as a platform's input context does.
    void inputMethodCommitsIntoTheBox()
    {
        FormFixture t;
        ShowOnScreen(t);
        t.f().Text1.SetText("12.5");
        QApplication::processEvents();
        if (!testing::KeyboardFocusGiven(t.widget()))
            QSKIP("the window system gives the window no keyboard focus");
        auto* box = t.widget()->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QTest::mouseClick(t.widget()->windowHandle(), Qt::LeftButton, {}, box->mapTo(t.widget(), QPoint(box->width() - 6, box->height() / 2)));
        QCOMPARE(QGuiApplication::focusObject(), box);

        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImSurroundingText | Qt::ImCursorPosition);
        QApplication::sendEvent(QGuiApplication::focusObject(), &query);
        QVERIFY(query.value(Qt::ImEnabled).toBool());
        QCOMPARE(query.value(Qt::ImSurroundingText).toString(), QStringLiteral("12.5"));
        QCOMPARE(query.value(Qt::ImCursorPosition).toInt(), 4);

        // Composed first, then committed: a full-width digit, as a Japanese input method gives it.
        QInputMethodEvent composing(QStringLiteral("７"), {});
        QApplication::sendEvent(QGuiApplication::focusObject(), &composing);
        QCOMPARE(box->text(), QStringLiteral("12.5"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("７"));
        QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        QCOMPARE(t.f().Text1.Text(), std::string("12.5７"));
    }
};

QTEST_MAIN(PointerTest)
#include "pointer_test.moc"
