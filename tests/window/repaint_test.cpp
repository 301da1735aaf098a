// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window repaints only what a step changes. What the screen then shows
// must be what painting the whole window afresh gives, at every step.

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <QRandomGenerator>

#include "support/first_difference.h"
#include "support/form_fixture.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/damage.h"

using testing::FirstDifference;
using testing::FormFixture;

namespace {

// What the screen shows: the backing store as the window's own repaints left it.
QImage Screen(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

using Click = void (app::Form1::*)();

QRegion Union(const std::vector<QRect>& rects)
{
    QRegion u;
    for (const QRect& r : rects)
        u += r;
    return u;
}

// Where the rectangles a widget paints stray outside its region or leave
// some of it out.
QString Misfit(const QRegion& region, const std::vector<QRect>& rects)
{
    for (const QRect& r : rects)
        if (!(QRegion(r) - region).isEmpty())
            return QStringLiteral("%1,%2 %3x%4 reaches outside").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (const QRegion left = region - Union(rects); !left.isEmpty()) {
        const QRect b = left.boundingRect();
        return QStringLiteral("%1,%2 %3x%4 not covered").arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Click)
Q_DECLARE_METATYPE(std::vector<QRect>)

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    // A widget paints a changed region as a few plain rectangles.
    void paintRectsCoverTheRegionExactly_data()
    {
        QTest::addColumn<std::vector<QRect>>("changes");
        QTest::addColumn<int>("most");
        QTest::newRow("nothing") << std::vector<QRect>{} << 0;
        QTest::newRow("one") << std::vector<QRect>{{3, 4, 10, 20}} << 1;
        QTest::newRow("far apart") << std::vector<QRect>{{0, 0, 5, 5}, {50, 0, 5, 5}, {20, 40, 5, 5}} << 3;
        // An upright guide through the picture, crossed by two level guides
        // and passing a dot and a mover, as in a step of the two-mover run.
        QTest::newRow("crossed guide")
            << std::vector<QRect>{{320, 10, 4, 371}, {0, 46, 327, 4}, {0, 227, 326, 3},
                                  {317, 43, 10, 10}, {320, 121, 45, 25}, {291, 350, 66, 28}}
            << 6;
        QTest::newRow("two guides side by side")
            << std::vector<QRect>{{10, 0, 4, 100}, {20, 0, 4, 100}, {0, 50, 40, 3}} << 3;
        QTest::newRow("staircase") << std::vector<QRect>{{0, 0, 10, 10}, {5, 10, 10, 10}, {10, 20, 10, 10}} << 3;
        QTest::newRow("a ring") << std::vector<QRect>{{0, 0, 30, 3}, {0, 27, 30, 3}, {0, 0, 3, 30}, {27, 0, 3, 30}}
                                << 4;
        QRandomGenerator random(12);
        for (int n = 0; n < 40; ++n) {
            std::vector<QRect> changes;
            for (int k = random.bounded(1, 12); k > 0; --k)
                changes.emplace_back(random.bounded(60), random.bounded(60), random.bounded(1, 30), random.bounded(1, 30));
            QTest::addRow("random %d", n) << changes << int(changes.size()) * 4;
        }
    }
    void paintRectsCoverTheRegionExactly()
    {
        QFETCH(std::vector<QRect>, changes);
        QFETCH(int, most);
        const QRegion region = Union(changes);
        const std::vector<QRect> rects = toolkit::qt::PaintRects(region);
        QCOMPARE(Misfit(region, rects), QString());
        QVERIFY2(int(rects.size()) <= std::min<int>(most, region.rectCount()),
                 qPrintable(QStringLiteral("%1 rectangles for %2 changes").arg(rects.size()).arg(changes.size())));
    }

    // The places shown on the screen are the union of the changes, as Qt's
    // own region holds it.
    void unionOfIsTheRegionsOwn_data() { paintRectsCoverTheRegionExactly_data(); }
    void unionOfIsTheRegionsOwn()
    {
        QFETCH(std::vector<QRect>, changes);
        const QRegion mine = toolkit::qt::UnionOf(changes);
        const QRegion qts = Union(changes);
        QVERIFY2((mine - qts).isEmpty() && (qts - mine).isEmpty(), "not the same pixels");
        QCOMPARE(mine, qts);
    }

    void everyStepShowsWhatAFullRepaintWould_data()
    {
        QTest::addColumn<Click>("run");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("covered");
        QTest::addColumn<QPoint>("pictureMoved");
        const Click two = &app::Form1::Command2_Click;
        const QPoint stays;
        QTest::newRow("two movers, every box") << two << true << QString() << false << stays;
        QTest::newRow("bicycle, every box") << Click(&app::Form1::Command1_Click) << true << QString() << false << stays;
        QTest::newRow("two movers, no box") << two << false << QString() << false << stays;
        // A focused box is a control of its own, which the run moves over
        // the guides and the graph.
        QTest::newRow("two movers, every box, Text2 focused") << two << true << QStringLiteral("Text2") << false << stays;
        QTest::newRow("two movers, every box, Text3 focused") << two << true << QStringLiteral("Text3") << false << stays;
        // A control that stays where the graph and the guides change.
        QTest::newRow("two movers, every box, a control over the graph") << two << true << QString() << true << stays;
        // The picture box reaching past the window's top edge: what shows
        // of it is not where it begins. (Text1, which it would then cover,
        // is hidden.)
        QTest::newRow("two movers, every box, the picture cut at the top")
            << two << true << QString() << false << QPoint(0, -90);
    }
    void everyStepShowsWhatAFullRepaintWould()
    {
        QFETCH(Click, run);
        QFETCH(bool, ticked);
        QFETCH(QString, focused);
        QFETCH(bool, covered);
        QFETCH(QPoint, pictureMoved);
        FormFixture t;
        auto* picture = t.widget()->findChild<toolkit::qt::CanvasWidget*>();
        if (!pictureMoved.isNull()) {
            picture->parentWidget()->move(picture->parentWidget()->pos() + pictureMoved);
            t.widget()->findChild<QLineEdit*>(QStringLiteral("Text1"))->hide();
        }
        if (covered) {
            auto* over = new QWidget(picture);
            over->setAutoFillBackground(true);
            over->setPalette(QPalette(Qt::darkMagenta));
            over->setGeometry(60, 100, 200, 150);
        }
        t.form->Show();
        if (ticked)
            t.tickAll();
        t.f().Combo1.SetText("01");
        // A blinking cursor would differ from one moment to the next.
        QApplication::setCursorFlashTime(0);
        if (!focused.isEmpty())
            t.widget()->findChild<QLineEdit*>(focused)->setFocus();
        // The window is on the screen before the run starts: on a busy X
        // server the first expose can come after one pass of events.
        QVERIFY(QTest::qWaitForWindowExposed(t.widget()));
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
        t.run([&] { (t.form.get()->*run)(); });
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
