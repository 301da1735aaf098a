// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// F11 in the middle of a manual run: the layout as large as the screen
// allows, centred, dark round it and drawn at the screen's own resolution;
// Escape, or F11 again, gives the window back as it was, and the run goes
// on to the picture it leaves alone.

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include "support/form_fixture.h"

using testing::FormFixture;

namespace {

constexpr int kLayoutWidth = 777;
constexpr int kLayoutHeight = 452;
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

void Press(QWidget* window, int key)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(to, static_cast<Qt::Key>(key));
}

}  // namespace

class FullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void fillsTheScreenAndGivesTheWindowBack_data()
    {
        QTest::addColumn<int>("leave");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("F11 again") << int(Qt::Key_F11);
    }
    void fillsTheScreenAndGivesTheWindowBack()
    {
        QFETCH(int, leave);
        const QImage alone = testing::Alone(QStringLiteral("Command4"))->grab();

        FormFixture t;
        t.tickAll();
        t.pressNextWhenStopped();
        QWidget* w = t.widget();
        t.form->Show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QRect before = w->geometry();
        const qreal ratio = w->devicePixelRatioF();
        const QSize device = (QSizeF(w->screen()->geometry().size()) * ratio).toSize();
        const qreal full = std::min(qreal(device.width()) / kLayoutWidth, qreal(device.height()) / kLayoutHeight);

        bool filled = false;
        bool givenBack = false;
        QImage shown;
        qreal shownRatio = 0;
        t.onEachStep([&](int i) {
            if (i == 300) {
                Press(w, Qt::Key_F11);
                filled = QTest::qWaitFor([&] { return w->isFullScreen() && w->size() == w->screen()->size(); });
                shownRatio = w->devicePixelRatioF();
                shown = t.grab();
            } else if (i == 200) {
                Press(w, leave);
                givenBack = QTest::qWaitFor([&] { return !w->isFullScreen() && w->geometry() == before; });
            }
        });
        t.click(QStringLiteral("Command4"));

        QVERIFY2(filled, "F11 did not show the window over the whole screen");
        QVERIFY2(qAbs(shownRatio - full) < 0.001, qPrintable(QString::number(shownRatio)));
        QCOMPARE(shown.size(), device);
        // The layout's rectangle on the screen, in device pixels.
        const int left = qRound((device.width() - kLayoutWidth * full) / 2);
        const int top = qRound((device.height() - kLayoutHeight * full) / 2);
        const int right = left + qRound(kLayoutWidth * full) - 1;
        const int bottom = top + qRound(kLayoutHeight * full) - 1;
        QVERIFY(left > 1 || top > 1);
        const QPoint dark = left > 1 ? QPoint(0, device.height() / 2) : QPoint(device.width() / 2, 0);
        const QPoint darkToo = left > 1 ? QPoint(device.width() - 1, device.height() / 2)
                                        : QPoint(device.width() / 2, device.height() - 1);
        QCOMPARE(shown.pixelColor(dark), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(darkToo), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(left + 2, top + 2), kGreen);
        QCOMPARE(shown.pixelColor(right - 2, bottom - 2), kGreen);
        QCOMPARE(shown.pixelColor(left - 2 * (left > 1), top - 2 * (top > 1)), QColor(Qt::black));
        // The bicycle at its top of 300, in the centre of its box.
        const QPoint bicycle(left + qRound(249 * full), top + qRound((300 + 16.5) * full));
        QCOMPARE(shown.pixelColor(bicycle), kYellow);

        QVERIFY2(givenBack, qPrintable(QStringLiteral("the window is at %1, %2 %3 x %4")
                                           .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        QCOMPARE(w->devicePixelRatioF(), ratio);
        QCOMPARE(t.grab(), alone);
    }
};

QTEST_MAIN(FullScreenTest)
#include "full_screen_test.moc"
