// The window as the user first sees it: layout, fonts, stacking, the reset state.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cmath>

#include "support/form_fixture.h"
#include "window_focus.h"
#include "toolkit/dot_pixels.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/widgets.h"

using testing::FormFixture;

namespace {

// Colours are held as 0xRRGGBB with a zero alpha byte, so they match only what Rgb() returns. A
// raw QColor::rgb() of an opaque colour has 0xFF in its top byte and would equal none of them.
constexpr QRgb kGreen = 0x008000, kRoad = 0xE0E0E0, kPaper = 0xFFFFC0, kRed = 0xFF0000, kYellow = 0xFFFF00,
               kCyan = 0x00FFFF, kOlive = 0x808000, kBlue = 0x0000FF;

// Drops the alpha byte: opaque green arrives as 0xFF008000 and leaves as 0x008000. A QRgb from
// QImage::pixel() may be passed too, as it converts to QColor on the way in.
QRgb Rgb(const QColor& c) { return c.rgb() & 0xFFFFFF; }

// Looks the widget up by object name at any depth below the form. The name must exist with a class
// that casts to W, because callers use the result unchecked.
template <class W>
W* Find(QWidget* form, const char* name)
{
    auto* w = form->findChild<W*>(QString::fromLatin1(name));
    Q_ASSERT(w);
    return w;
}

// Sets the two ends of a line one coordinate at a time. The numbers are in the coordinates of
// whatever holds the line: the tests place Line3[0] in window pixels but Line3[1] in gamen pixels.
void Place(toolkit::LineControl& line, float x1, float y1, float x2, float y2)
{
    line.SetX1(x1);
    line.SetY1(y1);
    line.SetX2(x2);
    line.SetY2(y2);
}

// True when some pixel of the rectangle is dark, as the glyphs of a label are.
bool HasInk(const QImage& image, QRect r)
{
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // bounds; the rectangle must lie within the image. The green of the axes has a grey value of
    // 64 and so counts as ink too: a rectangle meant to find glyphs has to keep clear of axes and
    // rules.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

}  // namespace

// Each test builds its own FormFixture, so what one does to the form never reaches the next. A
// slot named with _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. Pictures come either from the whole window or from one widget. Points inside gamen
// are written as window points by adding (394, 58), the place of its canvas, or are read from a
// copy of the grab cut at that corner.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowPlaceCaptionAndFrame()
    {
        // geometry() leaves out the frame drawn by the window system, so the place and the 777 by
        // 452 size are those of the client area.
        FormFixture t;
        QWidget* w = t.widget();
        QCOMPARE(w->windowTitle(), QStringLiteral("４.比例と反比例 (by Tavrin)"));
        QCOMPARE(w->geometry(), QRect(143, 111, 777, 452));
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        // A window fixed in size would have its maximum equal to its own width.
        QVERIFY(w->maximumSize().width() > 777);  // sizable
    }

    void gamenClientArea()
    {
        // The frame at (392, 56) is 369 by 385; two pixels of border on each side leave a canvas
        // at (394, 58) of 365 by 381. The other tests rely on these numbers for their offsets and
        // copies.
        FormFixture t;
        auto* canvas = t.widget()->findChild<toolkit::qt::CanvasWidget*>();
        QCOMPARE(canvas->mapTo(t.widget(), QPoint(0, 0)), QPoint(394, 58));
        QCOMPARE(canvas->size(), QSize(365, 381));
        auto* frame = Find<QWidget>(t.widget(), "gamen");
        QCOMPARE(frame->geometry(), QRect(392, 56, 369, 385));
        // The border is sunken and two pixels wide: neither is the paper colour.
        const QImage image = t.grab();
        QVERIFY(Rgb(image.pixelColor(392, 200)) != kPaper);
        QVERIFY(Rgb(image.pixelColor(393, 200)) != kPaper);
        QCOMPARE(Rgb(image.pixelColor(394, 200)), kPaper);
    }

    void controlPlaces_data()
    {
        // Places are relative to each widget's parent. Text2 and Text3 are parked at top 384,
        // below the canvas's 381 rows, so they exist but stay out of view until something moves
        // them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Command6") << "Command6" << QRect(136, 216, 41, 41);
        QTest::newRow("Command4") << "Command4" << QRect(96, 120, 57, 41);
        QTest::newRow("end") << "end" << QRect(696, 8, 49, 41);
        QTest::newRow("Check6") << "Check6" << QRect(152, 344, 17, 17);
        QTest::newRow("Check5") << "Check5" << QRect(96, 280, 17, 17);
        QTest::newRow("Combo1") << "Combo1" << QRect(96, 424, 41, 21);
        QTest::newRow("Text1") << "Text1" << QRect(536, 16, 105, 33);
        QTest::newRow("Text3 parked in gamen") << "Text3" << QRect(232, 384, 57, 25);
        QTest::newRow("Text2 parked in gamen") << "Text2" << QRect(168, 384, 65, 28);
    }
    void controlPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        FormFixture t;
        auto* w = t.widget()->findChild<QWidget*>(name);
        // A name that is not found fails its own row here, before the pointer is used.
        QVERIFY(w);
        QCOMPARE(w->geometry(), place);
        // Command6 is the one control in the table that may be disabled, since it starts that way;
        // resetStateAtStart checks that it does.
        QVERIFY(w->isEnabled() || name == "Command6");
    }

    void fontsAreProportionalJapaneseGothic()
    {
        FormFixture t;
        // QFontInfo describes the font that was actually matched, where QFont would only repeat
        // what was asked for. A missing face replaced by another is therefore caught here.
        const QFontInfo info(QApplication::font());
        // The proportional faces only: IPAGothic has the same glyphs at fixed width.
        const QStringList proportional{"Ume P Gothic", "IPAPGothic", "MS PGothic", "ＭＳ Ｐゴシック"};
        QVERIFY2(proportional.contains(info.family()), qPrintable(info.family()));
        QVERIFY(!info.fixedPitch());
        QCOMPARE(info.pixelSize(), 12);
        const QFontMetrics m(QApplication::font());
        // One differing pair is enough. In a fixed-width face both kana would share one advance,
        // and so would the two Latin letters.
        QVERIFY(m.horizontalAdvance(QStringLiteral("ア")) != m.horizontalAdvance(QStringLiteral("ー")) ||
                m.horizontalAdvance("i") != m.horizontalAdvance("W"));
        // The chosen font must itself hold the ideograph; otherwise it would be drawn from some
        // fallback face.
        QVERIFY(QFontMetrics(QApplication::font()).inFont(QChar(0x6B21)));  // 次

        auto* text1 = Find<QLineEdit>(t.widget(), "Text1");
        // Points become pixels by the factor 96/72: 18 pt gives 24 and 14.25 pt gives 19.
        QCOMPARE(QFontInfo(text1->font()).pixelSize(), 24);  // 18 pt
        QCOMPARE(QFontInfo(text1->font()).family(), info.family());
        auto* text3 = Find<QLineEdit>(t.widget(), "Text3");
        QCOMPARE(QFontInfo(text3->font()).pixelSize(), 19);  // 14.25 pt
        QVERIFY(text3->font().bold());
    }

    void resetStateAtStart()
    {
        FormFixture t;
        auto& f = t.f();
        QCOMPARE(t.form->i, format::Int16(7));
        QCOMPARE(t.form->nextFlag, format::Int16(1));
        QVERIFY(!f.Command6.Enabled());
        QCOMPARE(f.Text1.Text(), std::string("0.0"));
        // Positions read through the toolkit controls use the same numbers as the widgets'
        // geometry: Text2 is at (168, 384) here and in controlPlaces.
        QCOMPARE(f.Shape1[0].Top(), 378.f);
        QCOMPARE(f.Shape1[1].Top(), 378.f);
        QCOMPARE(f.Text2.Left(), 168.f);
        QCOMPARE(f.Text2.Top(), 384.f);
        QCOMPARE(f.Text3.Left(), 232.f);
        QCOMPARE(f.Text3.Top(), 384.f);
        for (auto* box : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6})
            QCOMPARE(box->Value(), 0);
        QCOMPARE(f.gamen.FontSize(), 20.f);
        t.form->Show();
        // focusWidget() names the child that would take the keyboard within this window, so the
        // check holds even where the window system never makes the window active.
        QCOMPARE(t.widget()->focusWidget(), t.widget()->findChild<QWidget*>("gamen"));
    }

    // What the eye sees right after start-up, point by point.
    void resetPicture_data()
    {
        // Many rows come in pairs, one point on a line and one just past its edge, so that a line
        // shifted or widened by a pixel fails. The time axis, for example, is green in rows 320
        // and 321 and paper in rows 318 and 322.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("form background") << QPoint(5, 449) << kGreen;
        QTest::newRow("road") << QPoint(250, 200) << kRoad;
        QTest::newRow("road below the picture") << QPoint(250, 103) << kRoad;
        QTest::newRow("start line on the road") << QPoint(228, 380) << kRed;
        QTest::newRow("bicycle over the start line") << QPoint(249, 381) << kYellow;
        QTest::newRow("bicycle") << QPoint(249, 394) << kYellow;
        QTest::newRow("walker") << QPoint(313, 394) << kCyan;
        QTest::newRow("bicycle key beside Check1") << QPoint(132, 312) << kOlive;
        QTest::newRow("walker key beside Check1") << QPoint(132, 328) << kBlue;
        QTest::newRow("paper of gamen") << QPoint(394 + 200, 58 + 200) << kPaper;
        QTest::newRow("graph origin: the axes meet at gamen (50, 320)") << QPoint(394 + 50, 58 + 320) << kGreen;
        QTest::newRow("time axis") << QPoint(394 + 200, 58 + 320) << kGreen;
        QTest::newRow("time axis doubled") << QPoint(394 + 200, 58 + 321) << kGreen;
        QTest::newRow("nothing above the time axis") << QPoint(394 + 200, 58 + 318) << kPaper;
        QTest::newRow("nothing below the doubled time axis") << QPoint(394 + 200, 58 + 322) << kPaper;
        QTest::newRow("distance axis") << QPoint(394 + 50, 58 + 200) << kGreen;
        QTest::newRow("distance axis doubled") << QPoint(394 + 48, 58 + 200) << kGreen;
        QTest::newRow("nothing left of the doubled distance axis") << QPoint(394 + 47, 58 + 200) << kPaper;
        QTest::newRow("nothing right of the distance axis") << QPoint(394 + 51, 58 + 200) << kPaper;
        // Vertical rules stand at x = 50 + 46k and horizontal ones at y = 320 - 46k. With k = 3
        // that gives x 188 for 30 minutes and y 182 for 6 km; with k = 6 it gives x 326 and y 44,
        // used by the rows below.
        QTest::newRow("grid rule k=3") << QPoint(394 + 188, 58 + 200) << kGreen;
        QTest::newRow("nothing right of the rule at 30 minutes") << QPoint(394 + 189, 58 + 200) << kPaper;
        QTest::newRow("horizontal rule runs to 350") << QPoint(394 + 345, 58 + 44) << kGreen;
        QTest::newRow("horizontal rule at 6 km") << QPoint(394 + 300, 58 + 182) << kGreen;
        QTest::newRow("vertical rule up to 10") << QPoint(394 + 326, 58 + 12) << kGreen;
        QTest::newRow("no rule above 10") << QPoint(394 + 326, 58 + 5) << kPaper;
        QTest::newRow("no rule past 350") << QPoint(394 + 354, 58 + 44) << kPaper;
        QTest::newRow("parked guides cannot be seen") << QPoint(394 + 20, 58 + 379) << kPaper;
        QTest::newRow("Initial screen face") << QPoint(96, 60) << QRgb(0x80FF80);
        QTest::newRow("Next face") << QPoint(139, 252) << QRgb(0xFFC080);
        QTest::newRow("check box background") << QPoint(96, 312) << kGreen;
    }
    void resetPicture()
    {
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        FormFixture t;
        // Compared as hexadecimal text so that a failure prints the two colours readably instead
        // of as decimal numbers.
        QCOMPARE(QString::number(Rgb(t.pixel(at.x(), at.y())), 16), QString::number(colour, 16));
    }

    // The start line lies across the foot of the road, from its first column
    // to its last, and no road shows below it, at any screen scale.
    void startLineCoversTheFootOfTheRoad_data()
    {
        // At 1.5 the edges of line and road can fall in the middle of a device pixel: y 383
        // becomes 574.5. Rounding the two shapes differently there would leave a strip of road
        // showing.
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void startLineCoversTheFootOfTheRoad()
    {
        QFETCH(qreal, scale);
        FormFixture t;
        // toSize() rounds, so a scale of 1.5 gives 1166 by 678 device pixels. The device pixel
        // ratio lets render() go on drawing in logical units while filling the larger image.
        QImage image((QSizeF(777, 452) * scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        t.widget()->render(&image);
        // Gives the device pixel that contains a logical coordinate: at 1.5, 344.5 becomes 516.75
        // and so pixel 516.
        auto device = [scale](qreal logical) { return static_cast<int>(std::floor(logical * scale)); };
        // Line1 runs from x 344 to 224 at y 380, 5 wide; the road Shape2 ends
        // at x 345 and y 383. The movers lie above the line.
        QStringList road;
        // The upper bound takes in the row that holds the road's lower edge. At 1.5 the scan runs
        // over rows 567 to 574 and columns 336 to 516.
        for (int y = device(378); y < device(383) + 1; ++y)
            for (int x = device(224); x < device(345); ++x)
                if (Rgb(image.pixel(x, y)) == kRoad)
                    road << QStringLiteral("(%1, %2)").arg(x).arg(y);
        // Lists at most eight of the leftover road pixels, to keep the message short.
        QVERIFY2(road.isEmpty(), qPrintable(road.mid(0, 8).join(QLatin1Char(' '))));
        // Samples are taken at logical pixel centres, half a pixel in, so that flooring cannot
        // land them on a neighbour: 344 is the line's last column, 224 its first, and 346 already
        // lies on the form beside the road.
        QCOMPARE(Rgb(image.pixel(device(344.5), device(380.5))), kRed);
        QCOMPARE(Rgb(image.pixel(device(224.5), device(380.5))), kRed);
        QCOMPARE(Rgb(image.pixel(device(346.5), device(380.5))), kGreen);
        QCOMPARE(Rgb(image.pixel(device(250.5), device(377.5))), kRoad);  // nothing red above the line
    }

    void pictureCoversTopOfRoad()
    {
        FormFixture t;
        const QImage image = t.grab();
        int roadPixels = 0;
        // Column 300 runs down through the picture for 22 rows. Up to two of them may match the
        // road colour by chance, as a photograph can hold that grey itself.
        for (int y = 80; y <= 101; ++y)
            roadPixels += Rgb(image.pixelColor(300, y)) == kRoad;
        QVERIFY(roadPixels < 3);
        QImage picture(QStringLiteral(":/hirei/landscape.jpg"));
        QCOMPARE(picture.size(), QSize(120, 75));
        QFile jpeg(QStringLiteral(":/hirei/landscape.jpg"));
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        // FF C0 opens the frame of a baseline JPEG, where a progressive one has FF C2. The length
        // is given explicitly so that exactly these two bytes are searched for.
        QVERIFY(jpeg.readAll().contains(QByteArray("\xFF\xC0", 2)));  // baseline frame
    }

    void gridLabels()
    {
        FormFixture t;
        // From here on coordinates are the canvas's own, as the copy starts at its corner.
        const QImage image = t.grab().copy(394, 58, 365, 381);
        // " 0" stands 10 pixels lower than the rule that 305 - 46k would give.
        QVERIFY(HasInk(image, QRect(15, 318, 30, 22)));
        // For k = 0 the rule gives a top of 305, and a label printed there would leave ink in
        // these rows, 289 to 312. Ten pixels lower, at 315, it does not reach them.
        QVERIFY(!HasInk(image, QRect(15, 289, 30, 24)));
        // Two-digit labels start at x = 5: ink left of where one-digit ones begin.
        QVERIFY(HasInk(image, QRect(5, 75, 12, 28)));
        // The label tops follow 305 - 46k: k = 5 gives 75, the first with two digits, and k = 4
        // gives 121, where the same columns must stay empty.
        QVERIFY(!HasInk(image, QRect(5, 121, 12, 28)));
        QVERIFY(HasInk(image, QRect(0, 0, 50, 27)));  // (km)
        QVERIFY(HasInk(image, QRect(80, 325, 100, 28)));  // 10  20 …
    }

    // Dots are copied from ones drawn once; they must land where a direct drawing would.
    void dotsAsDrawnDirectly_data()
    {
        // The rows vary the centre's fraction of a pixel, the radius and the filling, since each
        // can change which pixels a dot covers.
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<float>("radius");
        QTest::addColumn<bool>("filled");
        QTest::newRow("whole pixels, open") << QPointF(100, 100) << 1.f << false;
        QTest::newRow("thirds, filled") << QPointF(101, 319.6666666) << 1.f << true;
        QTest::newRow("radius 2, filled") << QPointF(326, 44) << 2.f << true;
        QTest::newRow("two thirds") << QPointF(57, 317.3333333) << 1.f << true;
    }
    void dotsAsDrawnDirectly()
    {
        QFETCH(QPointF, centre);
        QFETCH(float, radius);
        QFETCH(bool, filled);
        FormFixture t;
        // Removes the axes, rules and labels drawn at start-up; otherwise they would show up in
        // the compared region.
        t.f().gamen.ClearCanvas();
        if (filled)
            t.f().gamen.SetFillSolid();
        t.f().gamen.DrawCircle(float(centre.x()), float(centre.y()), radius);
        // Twice at the same fraction: the second comes from the copy.
        t.f().gamen.DrawCircle(float(centre.x() - 20), float(centre.y()), radius);

        QImage expected(365, 381, QImage::Format_RGB32);
        // The paper colour of gamen. The image format matters as well, because QImage's comparison
        // treats pictures of different formats as unequal.
        expected.fill(QColor(0xFF, 0xFF, 0xC0));
        // The same two dots as above: one at the centre, one 20 pixels to its left.
        for (const double dx : {0, -20}) {
            const toolkit::DotPixels dot =
                toolkit::DotPixelsOf(float(centre.x()) + dx, float(centre.y()), radius, 2, filled, 1);
            // The dot's pixels are stored row by row: the remainder by the width is the column and
            // the quotient the row, so in a dot 5 wide, pixel 7 lies in column 2 of row 1.
            for (int n = 0; n < dot.width * dot.height; ++n)
                if (dot.pixels[n] != toolkit::DotPixel::None)
                    expected.setPixelColor(dot.left + n % dot.width, dot.top + n / dot.width, Qt::black);
        }

        auto* canvas = t.widget()->findChild<toolkit::qt::CanvasWidget*>();
        // An empty QSize is -1 by -1, so around a centre x of 100 the region covers columns 74 to
        // 104, and rows from 6 above the centre to 4 below. That takes in both dots, as the second
        // is centred at 80 and no radius exceeds 2.
        const QRect around = QRect(centre.toPoint(), QSize()).adjusted(-26, -6, 6, 6);
        QCOMPARE(canvas->drawing().copy(around), expected.copy(around));
    }

    // Strokes drawn on a drawing that already exists show in its next read,
    // as they do when the whole drawing is made at once from every stroke.
    void strokesReachTheNextRead_data()
    {
        QTest::addColumn<QString>("between");  // what comes between the first read and the strokes
        QTest::addColumn<QString>("read");     // how the drawing is read after them
        QTest::newRow("drawing") << "" << "drawing";
        QTest::newRow("window") << "" << "window";
        QTest::newRow("after a clear") << "clear" << "drawing";
        QTest::newRow("made again at another size") << "resize" << "drawing";
    }
    void strokesReachTheNextRead()
    {
        QFETCH(QString, between);
        QFETCH(QString, read);
        // Clears first, so whatever a drawing held before must be gone, and then mixes open and
        // filled dots, a line and text. Both forms get exactly these calls.
        const auto strokes = [](run::RunForm& f) {
            f.gamen.ClearCanvas();
            f.gamen.DrawCircle(100, 100, 1);
            f.gamen.DrawLine(10, 20, 200, 60, toolkit::Rgb(kBlue));
            f.gamen.SetFillSolid();
            f.gamen.DrawCircle(150.5f, 120.33f, 2);
            f.gamen.MoveTo(40, 300);
            f.gamen.PrintText("2 km");
        };
        FormFixture once;
        strokes(once.f());
        auto* whole = once.widget()->findChild<toolkit::qt::CanvasWidget*>();
        // copy() gives the expected picture its own pixels, independent of the canvas it was read
        // from.
        QImage expected = read == "window" ? once.grab() : whole->drawing().copy();

        FormFixture t;
        auto* canvas = t.widget()->findChild<toolkit::qt::CanvasWidget*>();
        // Makes the drawing exist before the strokes arrive. The circle belongs to neither the
        // strokes nor the expected picture, so any trace of it left behind fails the comparison.
        t.f().gamen.DrawCircle(200, 200, 30);
        QVERIFY(!canvas->drawing().isNull());
        if (between == "clear") {
            t.f().gamen.ClearCanvas();
            t.f().gamen.DrawCircle(300, 30, 10);
            (void)canvas->drawing();
        }
        strokes(t.f());
        if (between == "resize") {
            (void)canvas->drawing();
            // The drawing has just been read at the old size, so the next read has to make it
            // again from the strokes at 300 by 320. The expected picture is cut to the same size,
            // as nothing should be scaled or moved.
            canvas->resize(300, 320);
            expected = expected.copy(0, 0, 300, 320);
        }
        const QImage got = read == "window" ? t.grab() : canvas->drawing().copy();
        QCOMPARE(got, expected);
    }

    // Disturbs the drawing, a shape and a guide, then runs Command3_Click twice. A handler that
    // added to the earlier state instead of replacing it would differ from the starting picture
    // after the second run.
    void twoResetsEqualOne()
    {
        FormFixture t;
        const QImage first = t.grab();
        t.f().gamen.DrawCircle(100, 100, 5);
        t.f().Shape1[0].SetTop(200);
        t.f().Line5.SetY1(10);
        t.form->Command3_Click();
        t.form->Command3_Click();
        QCOMPARE(t.grab(), first);
        QCOMPARE(t.form->i, format::Int16(7));
    }

    // Controls keep their places at any window size: growing only adds area to the right and
    // below, and shrinking only cuts the view. At 400 wide the button "end" lies outside the
    // window and must still be at x 696.
    void resizeMovesNothing()
    {
        FormFixture t;
        const QImage before = t.grab();
        t.widget()->resize(1100, 800);
        QCOMPARE(t.grab().copy(0, 0, 777, 452), before);
        t.widget()->resize(400, 300);
        QCOMPARE(t.grab().copy(0, 0, 400, 300), before.copy(0, 0, 400, 300));
        QCOMPARE(t.widget()->findChild<QWidget*>("end")->geometry(), QRect(696, 8, 49, 41));
    }

    void stackingInsideGamen()
    {
        FormFixture t;
        auto& f = t.f();
        // A guide crosses a grid rule; a text box lies over the guide.
        Place(f.Line3[1], 0, 100, 300, 100);
        // Line5 and Line6 cross at (200, 150), where the upper one shows. At (200, 130) Line6 is
        // alone and shows its own colour, which proves that it is there at all.
        Place(f.Line5, 0, 150, 300, 150);
        Place(f.Line6, 200, 120, 200, 180);
        // Text2 is 65 by 28, so from (240, 90) it covers x 240 to 304 and y 90 to 117, and the
        // guide at y 100 has to vanish beneath it at x 245.
        f.Text2.SetTop(90);
        f.Text2.SetLeft(240);
        const QImage image = t.grab().copy(394, 58, 365, 381);
        QCOMPARE(Rgb(image.pixelColor(142, 100)), kOlive);  // above the rule at x = 142
        QCOMPARE(Rgb(image.pixelColor(200, 150)), kRed);    // Line5 above Line6
        QCOMPARE(Rgb(image.pixelColor(200, 130)), QRgb(0x00C000));
        QVERIFY(Rgb(image.pixelColor(245, 100)) != kOlive);  // the text box covers the guide
    }

    // A line that is neither level nor upright is stroked; set anew, it
    // shows where it now runs and nowhere else.
    void aSlantingLineShowsWhereItRuns()
    {
        FormFixture t;
        auto& f = t.f();
        Place(f.Line5, 20, 20, 120, 120);
        QImage image = t.grab().copy(394, 58, 365, 381);
        QCOMPARE(Rgb(image.pixelColor(70, 70)), kRed);
        // The other diagonal of the same square: its points have x + y = 140. Both diagonals pass
        // through (70, 70), so only points nearer the corners can tell the new line from the old
        // one.
        Place(f.Line5, 20, 120, 120, 20);
        image = t.grab().copy(394, 58, 365, 381);
        QCOMPARE(Rgb(image.pixelColor(30, 110)), kRed);
        QCOMPARE(Rgb(image.pixelColor(110, 30)), kRed);
        QVERIFY(Rgb(image.pixelColor(30, 30)) != kRed);
        QVERIFY(Rgb(image.pixelColor(110, 110)) != kRed);
    }

    void guidesCrossTheRoadAboveEverything()
    {
        FormFixture t;
        auto& f = t.f();
        // These two guides are placed in window coordinates. The samples lie where other things
        // would show without them, such as the yellow bicycle that resetPicture finds at (249,
        // 394).
        Place(f.Line3[0], 214, 394, 390, 394);
        Place(f.Line4[0], 214, 95, 390, 95);
        const QImage image = t.grab();
        QCOMPARE(Rgb(image.pixelColor(249, 394)), kOlive);  // over the bicycle
        QCOMPARE(Rgb(image.pixelColor(280, 394)), kOlive);  // over the divider
        QCOMPARE(Rgb(image.pixelColor(250, 95)), kBlue);    // over the picture
        // A horizontal guide at window height Y continues level inside gamen at Y - 58.
        Place(f.Line3[1], 0, 394 - 58, 100, 394 - 58);
        QCOMPARE(Rgb(t.pixel(394 + 10, 394)), kOlive);
    }

    void buttonCaptionsWrap_data()
    {
        // The expected lines fix the exact text, so the leading space of Command4's first line has
        // to survive the wrapping.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("at the space") << "Command4" << QStringList{" 自転車", "手動"};
        QTest::newRow("between characters") << "Command5" << QStringList{"自転車・徒歩", "手動"};
        QTest::newRow("fits") << "Command3" << QStringList{"初期画面"};
        QTest::newRow("standard style") << "end" << QStringList{"終了"};
    }
    void buttonCaptionsWrap()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        FormFixture t;
        QCOMPARE(Find<toolkit::qt::ButtonWidget>(t.widget(), qPrintable(name))->captionLines(), lines);
    }

    void graphicalButtonFaceIsFlat()
    {
        FormFixture t;
        auto* button = Find<QWidget>(t.widget(), "Command5");
        const QImage face = button->grab().toImage();
        // Away from the border and the caption every pixel is exactly the face colour.
        for (int y = 3; y < 8; ++y)
            for (int x = 3; x < face.width() - 3; ++x)
                QCOMPARE(Rgb(face.pixelColor(x, y)), QRgb(0x00FFFF));
    }

    // The bevels and a disabled caption take the colours a palette sets (a
    // desktop's theme, a high-contrast one) for light, midlight, dark and shadow.
    void paletteReachesTheBevels()
    {
        FormFixture t;
        QPalette palette = t.widget()->palette();
        // Four strong and distinct colours, so that a bevel line taking the wrong role of the
        // palette cannot pass for the right one.
        const QColor light(0xFF, 0x00, 0x00), midlight(0x00, 0x00, 0xFF), dark(0xFF, 0x00, 0xFF), shadow(0x00, 0xFF, 0x00);
        palette.setColor(QPalette::Light, light);
        palette.setColor(QPalette::Midlight, midlight);
        palette.setColor(QPalette::Dark, dark);
        palette.setColor(QPalette::Shadow, shadow);
        // Painted first in the palette they start with, as a shown window is.
        for (const char* name : {"Text1", "gamen"})
            Find<QWidget>(t.widget(), name)->grab();
        // Set only after the first grab, so that colours or pictures kept from the earlier
        // painting would show up as failures.
        t.widget()->setPalette(palette);

        for (const char* name : {"Text1", "gamen"}) {
            const QImage box = Find<QWidget>(t.widget(), name)->grab().toImage();
            const int r = box.width() - 1, b = box.height() - 1;
            // A sunken edge, read at opposite corners: dark outside and shadow inside at the top
            // left, light outside and midlight inside at the bottom right. The raised button
            // further down has the light pair at the top left instead.
            QCOMPARE(box.pixelColor(0, 0), dark);
            QCOMPARE(box.pixelColor(1, 1), shadow);
            QCOMPARE(box.pixelColor(r, b), light);
            QCOMPARE(box.pixelColor(r - 1, b - 1), midlight);
        }
        // Initial screen: raised; Next, disabled until a checkpoint: an etched caption.
        const QImage button = Find<QWidget>(t.widget(), "Command3")->grab().toImage();
        const int r = button.width() - 1, b = button.height() - 1;
        QCOMPARE(button.pixelColor(0, 0), light);
        QCOMPARE(button.pixelColor(1, 1), midlight);
        QCOMPARE(button.pixelColor(r, b), shadow);
        QCOMPARE(button.pixelColor(r - 1, b - 1), dark);
        QVERIFY(!t.f().Command6.Enabled());
        const QImage next = Find<QWidget>(t.widget(), "Command6")->grab().toImage();
        // The glyphs' edges are blended with the face: a pixel counts for the
        // colour it lies nearest, when it lies nearer to it than to the face.
        const auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        const QColor face(0xFF, 0xC0, 0x80);
        int etched = 0, caption = 0;
        // Skips the two pixels of bevel on each side, whose own light and dark lines would
        // otherwise be counted as caption.
        for (int y = 2; y < next.height() - 2; ++y)
            for (int x = 2; x < next.width() - 2; ++x) {
                const QColor c = next.pixelColor(x, y);
                const int toFace = distance(c, face), toLight = distance(c, light), toDark = distance(c, dark);
                etched += toLight < toFace && toLight < toDark;
                caption += toDark < toFace && toDark < toLight;
            }
        QVERIFY2(etched > 0 && caption > 10, qPrintable(QStringLiteral("%1 etched, %2 of the caption").arg(etched).arg(caption)));
    }

    void checkBoxShowsOnlyItsBox()
    {
        FormFixture t;
        // Different captions, same picture: no caption shows.
        const QImage a = Find<QWidget>(t.widget(), "Check1")->grab().toImage();
        const QImage b = Find<QWidget>(t.widget(), "Check6")->grab().toImage();
        QCOMPARE(a, b);
        // Also rules out that the two pictures are equal only because both are empty.
        QCOMPARE(a.size(), QSize(17, 17));
    }

    void speedBox()
    {
        FormFixture t;
        auto* combo = Find<QComboBox>(t.widget(), "Combo1");
        QVERIFY(combo->isEditable());
        QStringList items;
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
        QCOMPARE(items, (QStringList{"01", "05", "10", "20", "40"}));
        QCOMPARE(combo->currentText(), QStringLiteral("20"));
        // A choice from the list has to reach the toolkit's control, not just the widget.
        combo->setCurrentIndex(1);
        QCOMPARE(t.f().Combo1.Text(), std::string("05"));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "7x");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(t.f().Combo1.Text(), std::string("7x"));
        // An editable QComboBox by default adds text confirmed with Return to its list; here the
        // list must keep its five entries. The text itself is held as typed, even when it is no
        // number.
        QCOMPARE(combo->count(), 5);
    }

    // The speed box offers no completion: a typed "4" is a delay of 4 ms, not 40.
    void speedBoxRunsWithWhatIsTyped_data()
    {
        // Delays of 4 and 2 give the same number of passes: the typed value sets the limit handed
        // to each pass, not how many there are. With 0 no pass takes place.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("passes");
        QTest::addColumn<qint64>("firstLimit");
        QTest::newRow("4, not 40") << "4" << 2 * 277 << qint64(4);
        QTest::newRow("0, not 01: no event processing") << "0" << 0 << qint64(0);
        QTest::newRow("2, not 20") << "2" << 2 * 277 << qint64(2);
    }
    void speedBoxRunsWithWhatIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, passes);
        QFETCH(qint64, firstLimit);
        FormFixture t;
        auto* combo = Find<QComboBox>(t.widget(), "Combo1");
        // Completion acts only on typing into the focused box.
        t.form->Show();
        // Under a window system that gives no keyboard focus the typing below would prove nothing
        // about completion, so the row is skipped rather than failed.
        if (!testing::KeyboardFocusGiven(t.widget()))
            QSKIP("the window system gives the window no keyboard focus");
        combo->setFocus();
        QVERIFY(combo->hasFocus());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        QCOMPARE(combo->lineEdit()->text(), typed);
        QCOMPARE(t.f().Combo1.Text(), typed.toStdString());
        // Zero stands for "no pass yet": only the first limit is kept, and the row for 0, where
        // onPass is never called, ends with the 0 it expects.
        std::int64_t first = 0;
        t.loop.onPass = [&](std::int64_t limit) {
            if (first == 0)
                first = limit;
        };
        t.run([&] { t.form->Command1_Click(); });
        QCOMPARE(t.loop.passes, passes);
        QCOMPARE(first, firstLimit);
        QCOMPARE(combo->currentText(), typed);
    }

    // At the manual run's 5-minute stop the difference label holds a long
    // number; the pupil must see its start, cut at the right edge.
    void programTextShowsFromItsStart()
    {
        FormFixture t;
        t.f().Check6.SetValue(1);
        auto* text3 = Find<QLineEdit>(t.widget(), "Text3");
        QImage atStop;
        // Called while the run waits. The first stop is pictured there and then, before the run
        // goes on, and the click on Command6 lets it continue. A failing QCOMPARE leaves only this
        // lambda, not the test.
        t.loop.onIdle = [&] {
            if (atStop.isNull()) {
                atStop = text3->grab().toImage();
                QCOMPARE(t.f().Text3.Text(), std::string(" 0.666666666666667"));
            }
            t.f().Command6.Click();
        };
        t.run([&] { t.form->Command5_Click(); });
        // Without this a run that never stopped would go on to compare a null picture.
        QVERIFY(!atStop.isNull());

        // A start of the same text that fits the box cannot scroll: the first
        // columns must look the same.
        const QString start = QStringLiteral(" 0.6");
        // Checks the assumption behind the comparison: the short text must fit with 8 pixels to
        // spare, or it could scroll as well.
        QVERIFY(QFontMetrics(text3->font()).horizontalAdvance(start) + 8 < text3->width());
        text3->setText(start);
        const QImage fitting = text3->grab().toImage();
        // Only the columns taken up by the short start are compared; beyond them the long number
        // carries on while the short one has ended.
        const int columns = 4 + QFontMetrics(text3->font()).horizontalAdvance(start);
        QCOMPARE(atStop.copy(0, 0, columns, atStop.height()), fitting.copy(0, 0, columns, fitting.height()));
    }

    void nextOnlySetsTheFlag()
    {
        FormFixture t;
        // The flag is 1 at start-up, so it is cleared first to make the handler's effect visible.
        // The handler must leave i alone.
        t.form->nextFlag = 0;
        t.form->Command6_Click();
        QCOMPARE(t.form->nextFlag, format::Int16(1));
        QVERIFY(!t.f().Command6.Enabled());
        QCOMPARE(t.form->i, format::Int16(7));
    }

    void resetKeepsBoxesSpeedAndLabelTexts()
    {
        FormFixture t;
        // What follows gives the form values that differ from those at start-up, such as "05"
        // where the speed box begins with "20", so a reset that put the defaults back would be
        // noticed. Command3_Click restores positions and the drawing but not these.
        t.tickAll();
        t.f().Combo1.SetText("05");
        t.f().Text2.SetText(" 12.5");
        t.f().Text3.SetText("1.6");
        t.f().gamen.SetFillSolid();
        t.form->Command3_Click();
        QCOMPARE(t.f().Check4.Value(), 1);
        QCOMPARE(t.f().Combo1.Text(), std::string("05"));
        QCOMPARE(t.f().Text2.Text(), std::string(" 12.5"));
        QCOMPARE(t.f().Text3.Text(), std::string("1.6"));
        QVERIFY(t.f().gamen.FillSolid());
    }
};

// Supplies a main() that creates the application object the widgets need and runs the slots. The
// .moc file is included after it because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
