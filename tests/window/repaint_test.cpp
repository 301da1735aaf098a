// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window repaints only what a step changes. What the screen then shows
// must be what painting the whole window afresh gives, at every step.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "support/form_fixture.h"

using testing::FormFixture;

namespace {

// What the screen shows: the backing store as the window's own repaints left it.
QImage Screen(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The first pixel where the two differ, or none.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 on the screen, %4 painted afresh")
                    .arg(x).arg(y).arg(a.pixel(x, y) & 0xFFFFFF, 6, 16).arg(b.pixel(x, y) & 0xFFFFFF, 6, 16);
    return {};
}

using Click = void (app::Form1::*)();

}  // namespace

Q_DECLARE_METATYPE(Click)

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void everyStepShowsWhatAFullRepaintWould_data()
    {
        QTest::addColumn<Click>("run");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("two movers, every box") << Click(&app::Form1::Command2_Click) << true;
        QTest::newRow("bicycle, every box") << Click(&app::Form1::Command1_Click) << true;
        QTest::newRow("two movers, no box") << Click(&app::Form1::Command2_Click) << false;
    }
    void everyStepShowsWhatAFullRepaintWould()
    {
        QFETCH(Click, run);
        QFETCH(bool, ticked);
        FormFixture t;
        t.form->Show();
        if (ticked)
            t.tickAll();
        t.f().Combo1.SetText("01");
        // The window is on the screen before the run starts.
        QApplication::processEvents();
        QStringList wrong;
        int last = -1;
        t.onEachStep([&](int i) {
            last = i;
            QApplication::processEvents();
            const QString where = FirstDifference(Screen(t.widget()), t.grab());
            if (!where.isEmpty())
                wrong << QStringLiteral("i = %1 at %2").arg(i).arg(where);
        });
        (t.form.get()->*run)();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral("; "))));
        QCOMPARE(last, 102);
    }

    // The user types into a text box while it shows a text the program set.
    void typingShowsInTheBox()
    {
        FormFixture t;
        t.form->Show();
        t.f().Text1.SetText("12.5");
        QApplication::processEvents();
        auto* text1 = t.widget()->findChild<QLineEdit*>(QStringLiteral("Text1"));
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_End);
        QTest::keyClicks(text1, "7");
        QApplication::processEvents();
        QCOMPARE(t.f().Text1.Text(), std::string("12.57"));
        QCOMPARE(FirstDifference(Screen(t.widget()), t.grab()), QString());
        QTest::keyClick(text1, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(!text1->hasFocus());
        QCOMPARE(FirstDifference(Screen(t.widget()), t.grab()), QString());
    }
};

QTEST_MAIN(RepaintTest)
#include "repaint_test.moc"
