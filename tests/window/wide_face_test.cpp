// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under a face that sets every caption wider than its label's box, each
// caption is narrowed to the box: whole inside it, yet still filling it.

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include "app/layout/form1_layout.h"
#include "support/form_fixture.h"
#include "toolkit/qt/fonts.h"

using testing::FormFixture;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

class WideFaceTest : public QObject {
    Q_OBJECT

private slots:
    // A dual-width face sets each ideographic space as wide as an ideograph,
    // where the proportional faces the boxes were sized in set it narrower.
    void initTestCase()
    {
        QFont::insertSubstitutions(Q(app::Form1Layout().form.fontFace), {QStringLiteral("IPAGothic")});
    }

    void captionsAreNarrowedToTheirBoxes_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<float>("points");
        QTest::addColumn<QRect>("box");
        for (const toolkit::LabelRow& r : app::Form1Layout().labels)
            if (r.name == "Label7" || r.name == "Label9" || r.name == "Label11")
                QTest::newRow(r.name.data()) << Q(r.caption) << r.font.points
                                             << QRect(int(r.left), int(r.top), int(r.width), int(r.height));
    }
    void captionsAreNarrowedToTheirBoxes()
    {
        QFETCH(QString, caption);
        QFETCH(float, points);
        QFETCH(QRect, box);
        FormFixture t;
        const QFont face = toolkit::qt::LayoutFont(Q(app::Form1Layout().form.fontFace), {points});
        const qreal natural = QFontMetricsF(face).horizontalAdvance(caption);
        QVERIFY2(natural > 1.1 * box.width(), qPrintable(QStringLiteral("the face sets it %1 px wide").arg(natural)));

        const QImage label = t.grab().copy(box);
        int first = box.width(), last = -1;
        for (int x = 0; x < label.width(); ++x)
            for (int y = 0; y < label.height(); ++y)
                if (qGray(label.pixel(x, y)) > 200) {  // the white caption on its dark back
                    first = qMin(first, x);
                    last = x;
                    break;
                }
        const QString ink = QStringLiteral("ink from %1 to %2 of %3").arg(first).arg(last).arg(box.width());
        // A caption cut off at the box's edge leaves ink in its last column.
        QVERIFY2(last < box.width() - 1, qPrintable(ink));
        QVERIFY2(first <= box.width() / 10 && last >= box.width() * 8 / 10, qPrintable(ink));
    }
};

QTEST_MAIN(WideFaceTest)
#include "wide_face_test.moc"
