// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The face the window draws its text in: its advances must be the widths the
// layout was measured in, and where the first stand-in is missing another
// proportional Japanese face must take its place.

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLineEdit>
#include <QTextLayout>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/layout/form1_layout.h"
#include "support/form_fixture.h"
#include "toolkit/qt/fonts.h"

using testing::FormFixture;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont LayoutFace(toolkit::FontSpec font) { return toolkit::qt::LayoutFont(Q(app::Form1Layout().form.fontFace), font); }

// Each glyph of a one-line layout of the text, with its face and place.
QStringList GlyphsOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k)
            glyphs << QStringLiteral("%1 #%2 at %3,%4")
                          .arg(run.rawFont().familyName())
                          .arg(run.glyphIndexes()[k])
                          .arg(run.positions()[k].x())
                          .arg(run.positions()[k].y());
    }
    return glyphs;
}

// A fontconfig set-up that is the system's with the given families hidden.
QByteArray ConfigHiding(const QStringList& families)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                     "<fontconfig>\n  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                     "  <selectfont><rejectfont>\n";
    for (const QString& family : families)
        xml += "    <pattern><patelt name=\"family\"><string>" + family.toUtf8() + "</string></patelt></pattern>\n";
    xml += "  </rejectfont></selectfont>\n</fontconfig>\n";
    return xml;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    // The layout's AutoSize labels are sized to their captions: in the face
    // the window resolves each caption must be as wide and as high as its box.
    void autoSizeLabelsMatchTheirBoxes_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<float>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        for (const toolkit::LabelRow& r : app::Form1Layout().labels)
            if (r.autoSize)
                QTest::newRow(r.name.data()) << Q(r.caption) << r.font.points << r.font.bold << qreal(r.width)
                                             << qreal(r.height);
    }
    void autoSizeLabelsMatchTheirBoxes()
    {
        QFETCH(QString, caption);
        QFETCH(float, points);
        QFETCH(bool, bold);
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        FormFixture t;
        const QFont font = LayoutFace({points, bold});
        const QFontMetricsF metrics(font);
        // The measured widths of a bold caption hold one pixel of emboldening per glyph.
        const qreal emboldening = bold ? caption.size() : 0;
        const qreal advance = metrics.horizontalAdvance(caption) + emboldening;
        QVERIFY2(qAbs(advance - width) <= 1, qPrintable(QStringLiteral("%1 px wide in %2, box %3")
                                                            .arg(advance).arg(QFontInfo(font).family()).arg(width)));
        QVERIFY2(qAbs(metrics.height() - height) <= 1,
                 qPrintable(QStringLiteral("%1 px high, box %2").arg(metrics.height()).arg(height)));
    }

    // A text box lays out the texts a run writes into it without shaping
    // them, where their script needs none: every glyph must come out as
    // shaping would give it, and typed text in a script that needs shaping
    // is still shaped.
    void boxTextsLieAsShapedTextWould_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("time readout, a fraction") << "Text1" << " .2";
        QTest::newRow("time readout, whole minutes") << "Text1" << " 60.0";
        QTest::newRow("time readout, a long fraction") << "Text1" << " .666666666666667";
        QTest::newRow("difference label, bold") << "Text3" << " 5.2";
        QTest::newRow("typed Arabic") << "Text1" << QStringLiteral("لا سلام");
    }
    void boxTextsLieAsShapedTextWould()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        FormFixture t;
        auto* edit = t.widget()->findChild<QLineEdit*>(box);
        // After a text of the run's, as a user would type over it.
        edit->setText(QStringLiteral(" 5.0"));
        edit->setText(text);
        const QFont font = edit->font();
        QFont shaped = font;
        shaped.setStyleStrategy(QFont::PreferDefault);
        const QStringList glyphs = GlyphsOf(text, font);
        QVERIFY(!glyphs.isEmpty());
        QCOMPARE(glyphs, GlyphsOf(text, shaped));
    }

    // Canvas text is never narrowed: the labels must end before what they
    // would run into.
    void gridLabelsEndInside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("points");
        QTest::addColumn<qreal>("left");
        QTest::addColumn<qreal>("limit");
        QTest::newRow("time axis, inside gamen") << "10  20  30  40  50 (分)" << 21.f << 80. << 365.;
        QTest::newRow("12 before the doubled axis") << " 12" << 21.f << 5. << 49.;
        QTest::newRow("(km) before the doubled axis") << "(km)" << 20.f << 0. << 49.;
    }
    void gridLabelsEndInside()
    {
        QFETCH(QString, text);
        QFETCH(float, points);
        QFETCH(qreal, left);
        QFETCH(qreal, limit);
        FormFixture t;
        const qreal right = left + QFontMetricsF(LayoutFace({points})).horizontalAdvance(text);
        QVERIFY2(right <= limit, qPrintable(QStringLiteral("ends at %1").arg(right)));
    }

    void timeAxisLabelIsWhole()
    {
        FormFixture t;
        const QImage gamen = t.grab().copy(394, 58, 365, 381);
        auto dark = [&](int x0, int x1) {
            for (int y = 325; y < 325 + 28; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (qGray(gamen.pixel(x, y)) < 100)
                        return true;
            return false;
        };
        QVERIFY(dark(320, 360));    // "(分)" is drawn
        QVERIFY(!dark(362, 364));  // and ends before the edge, where it would be cut
    }

    // With the first stand-in missing the window must still find a
    // proportional Japanese face, not a Latin or a fixed-width one.
    void standInWithoutTheFirst_data()
    {
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("expected");  // empty: any fitting face
        QTest::newRow("Ume P Gothic missing") << QStringList{"Ume P Gothic"} << "IPAPGothic";
        QTest::newRow("both named stand-ins missing") << QStringList{"Ume P Gothic", "IPAPGothic"} << QString();
    }
    void standInWithoutTheFirst()
    {
        QFETCH(QStringList, hidden);
        QFETCH(QString, expected);
        if (!QFile::exists(QStringLiteral("/etc/fonts/fonts.conf")))
            QSKIP("no system fontconfig set-up to start from");
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(ConfigHiding(hidden));
        config.close();

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(FACE_PROBE), QStringList());
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        QMap<QString, QString> facts;
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                facts.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));

        const QString family = facts.value(QStringLiteral("family"));
        QVERIFY2(!hidden.contains(family), qPrintable(family));
        if (!expected.isEmpty())
            QCOMPARE(family, expected);
        QCOMPARE(facts.value(QStringLiteral("fixed")), QStringLiteral("0"));
        QCOMPARE(facts.value(QStringLiteral("japanese")), QStringLiteral("1"));
        QCOMPARE(facts.value(QStringLiteral("proportional-latin")), QStringLiteral("1"));
        QCOMPARE(facts.value(QStringLiteral("ideographs")), QStringLiteral("1"));
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
