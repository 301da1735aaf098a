// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end picture of each run, every box ticked, against the table of the
// marks' places in tests/support/run_marks.json, which the web page's test
// reads too.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "support/form_fixture.h"

using testing::FormFixture;

namespace {

// Table entries marked as lying in gamen count from this corner, so a mark at (318, 52) there is
// pixel (712, 110) of the grabbed form.
constexpr QPoint kGamen(394, 58);  // gamen's client area on the form

// Reads and parses the file anew on each call. A file that can't be opened ends the whole program,
// while text that isn't valid JSON comes back as an empty object.
QJsonObject Table()
{
    QFile file(QStringLiteral(RUN_MARKS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", RUN_MARKS);
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool JudgedIn(const QJsonObject& table, const QJsonValue& runs, const QString& run)
{
    // "runs" holds either the name of a group or the name of a single run. A group is looked up in
    // the table and searched for the run; a name with no array under it has to equal the run
    // itself.
    const QJsonValue group = table["runs"].toObject()[runs.toString()];
    return group.isArray() ? group.toArray().contains(run) : runs.toString() == run;
}

QPoint Place(const QJsonObject& mark, int x, int y)
{
    // Without an "in" of "gamen" the numbers are already form coordinates and pass through
    // unchanged.
    return mark["in"].toString() == "gamen" ? kGamen + QPoint(x, y) : QPoint(x, y);
}

// The mask drops the alpha, and the padding to six digits keeps dark colours comparable: 0x00C000
// gives "#00C000", not "#C000". Callers upper-case the table's colours before comparing, since the
// digits here are upper case.
QString Hex(QRgb rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

// How far a point lies from the line through a and b.
double DistanceToLine(QPointF p, QPointF a, QPointF b)
{
    // The cross product of the line's direction with the way from a to p, over the direction's
    // length. The points a and b must differ, or this divides by zero. For a (0, 0), b (4, 3) and
    // p (4, 0) it is 12 / 5 = 2.4.
    const QPointF d = b - a;
    return std::abs(d.y() * (p.x() - a.x()) - d.x() * (p.y() - a.y())) / std::hypot(d.x(), d.y());
}

// The weights add up to 32, so the sum is a brightness from 0 to 255. Pure red gives 87 and counts
// as dark, pure green gives 127 and doesn't.
bool Dark(QRgb c) { return (qRed(c) * 11 + qGreen(c) * 16 + qBlue(c) * 5) / 32 < 100; }

}  // namespace

// Each row plays one run to its end, grabs one picture and judges it in three passes: points and
// boxes by colour, trails by their distance from a line, inks by their first and last dark column.
// Mismatches gather in one list, so a failing run reports them together.
class RunMarksTest : public QObject {
    Q_OBJECT

private slots:
    void endPicture_data()
    {
        QTest::addColumn<QString>("run");
        // The row's name is also what endPicture passes to click, so an entry of "all" has to name
        // a button that starts a run.
        for (const QJsonValue run : Table()["runs"].toObject()["all"].toArray())
            QTest::newRow(qPrintable(run.toString())) << run.toString();
    }
    void endPicture()
    {
        QFETCH(QString, run);
        const QJsonObject table = Table();
        FormFixture t;
        t.tickAll();
        // Must come before the click: the check after it already expects the run to be over, with
        // its stops passed.
        t.pressNextWhenStopped();
        t.click(run);
        // A run that halted early would give a picture the table doesn't describe, so this fails
        // before any mark is judged.
        QCOMPARE(t.form->i.value(), 101);
        const QImage image = t.grab();

        QStringList wrong;
        int judged = 0;
        for (const QJsonValue v : table["points"].toArray()) {
            const QJsonObject mark = v.toObject();
            if (!JudgedIn(table, mark["runs"], run))
                continue;
            ++judged;
            // "colour" names what each pixel must be, "not" what none of them may be.
            const bool wanted = mark.contains("colour");
            const QString colour = mark[wanted ? "colour" : "not"].toString().toUpper();
            // A point, or every pixel of a box from its top-left to its bottom-right pixel.
            const QJsonArray at = mark[mark.contains("box") ? "box" : "at"].toArray();
            const QPoint first = Place(mark, at[0].toInt(), at[1].toInt());
            // Two numbers make a single point, so both corners coincide and the loops visit one
            // pixel. Four make a box whose last row and column are included.
            const QPoint last = at.size() > 2 ? Place(mark, at[2].toInt(), at[3].toInt()) : first;
            QStringList off;
            for (int y = first.y(); y <= last.y(); ++y)
                for (int x = first.x(); x <= last.x(); ++x)
                    if ((Hex(image.pixel(x, y)) == colour) != wanted)
                        off << QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(Hex(image.pixel(x, y)));
            if (!off.isEmpty())
                wrong << QStringLiteral("%1: %2%3 at %4").arg(mark["what"].toString())
                             .arg(wanted ? "not " : "").arg(colour).arg(off.mid(0, 4).join(", "));
        }
        for (const QJsonValue v : table["trails"].toArray()) {
            const QJsonObject trail = v.toObject();
            if (!JudgedIn(table, trail["runs"], run))
                continue;
            ++judged;
            const QString colour = trail["colour"].toString().toUpper();
            const QJsonArray from = trail["from"].toArray(), to = trail["to"].toArray();
            const QPointF a(from[0].toDouble(), from[1].toDouble()), b(to[0].toDouble(), to[1].toDouble());
            const double reach = trail["reach"].toDouble();
            QList<QRect> spared;
            for (const QJsonValue e : trail["except"].toArray()) {
                const QJsonArray r = e.toArray();
                // Built from two corners, both inside. The rectangle stays in the trail's own
                // coordinates because it is tested against x and y before Place shifts them.
                spared << QRect(QPoint(r[0].toInt(), r[1].toInt()), QPoint(r[2].toInt(), r[3].toInt()));
            }
            QStringList off;
            // Columns run from a up to but not including b, so a trail must be listed from left to
            // right. The extra 2 rows beyond the reach leave room for the band just outside the
            // trail.
            for (int x = int(a.x()); x < int(b.x()); ++x)
                for (int y = int(std::min(a.y(), b.y())) - int(reach) - 2; y <= int(std::max(a.y(), b.y())) + int(reach) + 2; ++y) {
                    if (std::any_of(spared.begin(), spared.end(), [&](const QRect& r) { return r.contains(x, y); }))
                        continue;
                    // Measured from the pixel's centre, hence the added halves.
                    const double d = DistanceToLine(QPointF(x + 0.5, y + 0.5), a, b);
                    const QPoint p = Place(trail, x, y);
                    const bool inked = Hex(image.pixel(p)) == colour;
                    // The edge itself is left unjudged, as it may be blended. With a reach of 2,
                    // pixels up to 1.5 away must have the colour, those from 2.1 to just under 3.1
                    // must not, and those between may be either.
                    if ((d <= reach - 0.5 && !inked) || (d >= reach + 0.1 && d < reach + 1.1 && inked))
                        off << QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(Hex(image.pixel(p)));
                }
            if (!off.isEmpty())
                wrong << QStringLiteral("%1: %2 pixels off, %3").arg(trail["what"].toString()).arg(off.size())
                             .arg(off.mid(0, 4).join(", "));
        }
        for (const QJsonValue v : table["inks"].toArray()) {
            const QJsonObject mark = v.toObject();
            if (!JudgedIn(table, mark["runs"], run))
                continue;
            ++judged;
            const QJsonArray r = mark["within"].toArray();
            // Here the last two numbers are a width and a height, not a second corner as in a box.
            const QRect within(Place(mark, r[0].toInt(), r[1].toInt()), QSize(r[2].toInt(), r[3].toInt()));
            int first = -1, last = -1;
            // One dark pixel settles a column, so the inner loop stops there. Going from left to
            // right, first keeps the leftmost such column and last ends as the rightmost; both
            // stay -1 if there is no ink.
            for (int x = within.left(); x <= within.right(); ++x)
                for (int y = within.top(); y <= within.bottom(); ++y)
                    if (Dark(image.pixel(x, y))) {
                        if (first < 0)
                            first = x;
                        last = x;
                        break;
                    }
            // The table gives column ranges in the mark's own coordinates, while the scan used the
            // form's. Ink at form column 700 is column 306 in gamen.
            const int offset = mark["in"].toString() == "gamen" ? kGamen.x() : 0;
            const QJsonArray firstInk = mark["firstInk"].toArray(), lastInk = mark["lastInk"].toArray();
            // Missing ink is a failure of its own. Both ranges include their two ends.
            if (first < 0 || first - offset < firstInk[0].toInt() || first - offset > firstInk[1].toInt()
                || last - offset < lastInk[0].toInt() || last - offset > lastInk[1].toInt())
                wrong << QStringLiteral("%1: ink from column %2 to %3").arg(mark["what"].toString())
                             .arg(first - offset).arg(last - offset);
        }
        // Without this, a run that no entry of the table applies to would pass with nothing
        // checked.
        QVERIFY(judged > 0);
        // Saved before the final check, which leaves the function when it fails.
        if (!wrong.isEmpty())
            image.save(QStringLiteral("%1/end-%2.png").arg(QDir::currentPath(), run));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n    ")));
    }
};

QTEST_MAIN(RunMarksTest)
#include "run_marks_test.moc"
