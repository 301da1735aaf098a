// The window on a screen of twice the usual density: the layout stays in
// logical pixels and everything is drawn at the device's resolution. And the
// names a screen reader speaks for each control.

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <memory>

#include "app/form1.h"
#include "toolkit/application.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/form_widget.h"

namespace {

constexpr qreal kRatio = 2;

QRgb Rgb(QRgb pixel) { return pixel & 0xFFFFFF; }

// The length of the run of `colour` through device pixel (x, y), across the
// given direction (dx, dy): how thick a line of that colour is drawn there.
int Thickness(const QImage& image, QPoint at, QPoint step, QRgb colour)
{
    if (Rgb(image.pixel(at)) != colour)
        return 0;
    int n = 1;
    for (QPoint p = at + step; image.rect().contains(p) && Rgb(image.pixel(p)) == colour; p += step)
        ++n;
    for (QPoint p = at - step; image.rect().contains(p) && Rgb(image.pixel(p)) == colour; p -= step)
        ++n;
    return n;
}

// Aligned 2 x 2 device-pixel blocks within a logical rectangle whose four
// pixels differ. A drawing made at one pixel per logical pixel and enlarged
// has none: each of its pixels became a uniform block.
int DetailedBlocks(const QImage& image, QRect logical)
{
    int n = 0;
    for (int y = logical.top(); y <= logical.bottom(); ++y)
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRgb a = image.pixel(2 * x, 2 * y);
            if (image.pixel(2 * x + 1, 2 * y) != a || image.pixel(2 * x, 2 * y + 1) != a ||
                image.pixel(2 * x + 1, 2 * y + 1) != a)
                ++n;
        }
    return n;
}

// Device columns (or rows) of a rectangle that repeat their neighbour
// exactly, as they do where a picture is enlarged by repeating pixels.
int RepeatedLines(const QImage& image, QRect device, bool columns)
{
    const int lines = columns ? device.width() : device.height();
    const int along = columns ? device.height() : device.width();
    int repeated = 0;
    for (int k = 1; k < lines; ++k) {
        bool same = true;
        for (int j = 0; j < along && same; ++j) {
            const QPoint p = columns ? QPoint(device.left() + k, device.top() + j) : QPoint(device.left() + j, device.top() + k);
            const QPoint q = columns ? p - QPoint(1, 0) : p - QPoint(0, 1);
            same = image.pixel(p) == image.pixel(q);
        }
        repeated += same;
    }
    return repeated;
}

QString SpokenName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class HidpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void layoutStaysInLogicalPixels();
    void canvasKeepsItsDrawingAtDeviceResolution();
    void linesHaveTheirWidthInLogicalPixels_data();
    void linesHaveTheirWidthInLogicalPixels();
    void laneDividerIsOneLogicalPixelWide();
    void startLineCoversTheFootOfTheRoad();
    void curvesAndTextAreDrawnAtDeviceResolution_data();
    void curvesAndTextAreDrawnAtDeviceResolution();
    void pictureIsStretchedSmoothly();

    void controlsHaveSpokenNames_data();
    void controlsHaveSpokenNames();
    void checkBoxesAreNamedByTheirRow_data();
    void checkBoxesAreNamedByTheirRow();
    void everyControlHasASpokenName();

private:
    QWidget* control(const QString& name) const;

    std::unique_ptr<toolkit::Application> app_;
    std::unique_ptr<app::Form1> form_;
    toolkit::qt::FormWidget* window_ = nullptr;
    QImage shot_;  // the window, grabbed at device resolution
};

void HidpiTest::initTestCase()
{
    app_ = std::make_unique<toolkit::Application>("test");
    form_ = std::make_unique<app::Form1>(app_->services());
    form_->Show();
    window_ = form_->window().widget();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QCOMPARE(window_->devicePixelRatioF(), kRatio);
    const QPixmap grabbed = window_->grab();
    QCOMPARE(grabbed.devicePixelRatio(), kRatio);
    shot_ = grabbed.toImage();
}

QWidget* HidpiTest::control(const QString& name) const
{
    return window_->findChild<QWidget*>(name);
}

void HidpiTest::layoutStaysInLogicalPixels()
{
    QCOMPARE(window_->size(), QSize(777, 452));
    QCOMPARE(shot_.size(), QSize(1554, 904));

    toolkit::qt::CanvasWidget* gamen = window_->pictures.at("gamen");
    QCOMPARE(gamen->mapTo(window_, QPoint(0, 0)), QPoint(394, 58));
    QCOMPARE(gamen->size(), QSize(365, 381));
    QCOMPARE(control(QStringLiteral("Command2"))->geometry(), QRect(8, 168, 81, 41));
    QCOMPARE(control(QStringLiteral("Check1"))->geometry(), QRect(96, 312, 17, 17));
}

void HidpiTest::canvasKeepsItsDrawingAtDeviceResolution()
{
    const QImage& drawing = window_->pictures.at("gamen")->drawing();
    QCOMPARE(drawing.devicePixelRatio(), kRatio);
    QCOMPARE(drawing.size(), QSize(730, 762));
}

void HidpiTest::linesHaveTheirWidthInLogicalPixels_data()
{
    QTest::addColumn<QPoint>("device");  // a device pixel on the line
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("thickness");  // in device pixels

    // gamen's rule at 2 km (gamen y = 274), between the rules at 0 and 10 minutes.
    QTest::newRow("grid rule, 2") << QPoint(2 * (394 + 75), 2 * (58 + 274)) << true << QRgb(0x008000) << 4;
    QTest::newRow("start line Line1, 5") << QPoint(2 * 281, 2 * 380) << true << QRgb(0xFF0000) << 10;
    QTest::newRow("colour key Line3(0), 3") << QPoint(2 * 132, 2 * 312) << true << QRgb(0x808000) << 6;
}

void HidpiTest::linesHaveTheirWidthInLogicalPixels()
{
    QFETCH(QPoint, device);
    QFETCH(bool, horizontal);
    QFETCH(QRgb, colour);
    QFETCH(int, thickness);
    const QPoint across = horizontal ? QPoint(0, 1) : QPoint(1, 0);
    // The line may start half a logical pixel either side of its coordinate.
    int found = 0;
    for (int shift = -2; shift <= 2 && found == 0; ++shift)
        found = Thickness(shot_, device + shift * across, across, colour);
    QCOMPARE(found, thickness);
}

void HidpiTest::laneDividerIsOneLogicalPixelWide()
{
    // Line2, dashed, 1 pixel wide, from (280, 104) to (280, 376), in the
    // system's text colour, between the movers' lanes.
    int inked = 0, blank = 0;
    for (int y = 2 * 110; y < 2 * 370; ++y) {
        int width = 0;
        for (int x = 2 * 278; x <= 2 * 282; ++x)
            width += Rgb(shot_.pixel(x, y)) == 0x000000;
        QVERIFY2(width == 0 || width == 2, qPrintable(QStringLiteral("%1 device pixels wide at row %2").arg(width).arg(y)));
        (width ? inked : blank) += 1;
    }
    QVERIFY2(inked > 0 && blank > 0, "not dashed");
}

void HidpiTest::startLineCoversTheFootOfTheRoad()
{
    // Line1, 5 wide at y 380 from x 344 to 224, over the road that ends at
    // x 345 and y 383: no device pixel of road shows in its columns from the
    // line's top to the road's foot, the last column and the last row included.
    QStringList road;
    for (int y = 2 * 378; y < 2 * 383; ++y)
        for (int x = 2 * 224; x < 2 * 345; ++x)
            if (Rgb(shot_.pixel(x, y)) == 0xE0E0E0)
                road << QStringLiteral("(%1, %2)").arg(x).arg(y);
    QVERIFY2(road.isEmpty(), qPrintable(road.mid(0, 8).join(QLatin1Char(' '))));
}

void HidpiTest::curvesAndTextAreDrawnAtDeviceResolution_data()
{
    QTest::addColumn<QRect>("logical");  // a rectangle of the window holding edges of glyphs or a circle

    QTest::newRow("(km) on gamen") << QRect(394, 58, 60, 30);
    QTest::newRow("scale 12 on gamen") << QRect(394 + 5, 58 + 305 - 46 * 6, 40, 30);
    QTest::newRow("title label") << QRect(8, 8, 175, 35);
    QTest::newRow("bicycle circle") << QRect(224, 378, 50, 33);
    QTest::newRow("button caption") << QRect(56, 56, 81, 41);
}

void HidpiTest::curvesAndTextAreDrawnAtDeviceResolution()
{
    QFETCH(QRect, logical);
    // Every edge of a glyph or a circle crosses such blocks; an enlarged
    // drawing would have none at all.
    QVERIFY2(DetailedBlocks(shot_, logical) >= 20,
             qPrintable(QStringLiteral("%1 detailed blocks").arg(DetailedBlocks(shot_, logical))));
}

void HidpiTest::pictureIsStretchedSmoothly()
{
    // The 120 x 75 landscape stretched to 152 x 93, which is 304 x 186 device
    // pixels: repeating source pixels would repeat most columns and rows.
    const QRect device(2 * 208, 2 * 9, 2 * 152, 2 * 93);
    const int columns = RepeatedLines(shot_, device, true);
    const int rows = RepeatedLines(shot_, device, false);
    QVERIFY2(columns < device.width() / 20, qPrintable(QStringLiteral("%1 repeated columns").arg(columns)));
    QVERIFY2(rows < device.height() / 20, qPrintable(QStringLiteral("%1 repeated rows").arg(rows)));
}

void HidpiTest::controlsHaveSpokenNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("Command1") << "Command1" << " 自転車 自動";
    QTest::newRow("Command2") << "Command2" << "自転車・徒歩自動";
    QTest::newRow("Command3") << "Command3" << "初期画面";
    QTest::newRow("Command4") << "Command4" << " 自転車 手動";
    QTest::newRow("Command5") << "Command5" << "自転車・徒歩手動";
    QTest::newRow("Command6") << "Command6" << "次";
    QTest::newRow("end") << "end" << "終了";
    QTest::newRow("Combo1") << "Combo1" << "表示速度";
}

void HidpiTest::controlsHaveSpokenNames()
{
    QFETCH(QString, control);
    QFETCH(QString, spoken);
    QWidget* widget = this->control(control);
    QVERIFY(widget);
    QCOMPARE(SpokenName(widget).trimmed(), spoken.trimmed());
}

void HidpiTest::checkBoxesAreNamedByTheirRow_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("row");  // the label at the start of the box's row
    QTest::addColumn<bool>("valueBox");  // the second box of the row, under "値"

    QTest::newRow("Check5") << "Check5" << "グ　ラ　フ" << false;
    QTest::newRow("Check1") << "Check1" << "位　　 置" << false;
    QTest::newRow("Check2") << "Check2" << "２人の差" << false;
    QTest::newRow("Check6") << "Check6" << "２人の差" << true;
    QTest::newRow("Check3") << "Check3" << "時　　間" << false;
    QTest::newRow("Check4") << "Check4" << "時　　間" << true;
}

void HidpiTest::checkBoxesAreNamedByTheirRow()
{
    QFETCH(QString, box);
    QFETCH(QString, row);
    QFETCH(bool, valueBox);
    QWidget* widget = control(box);
    QVERIFY(widget);
    const QString name = SpokenName(widget);
    QVERIFY2(name.contains(row), qPrintable(name));
    QCOMPARE(name.contains(QStringLiteral("値")), valueBox);
}

void HidpiTest::everyControlHasASpokenName()
{
    // Every windowed control, the text boxes too: gamen by a description of
    // the graph, the text boxes by what they show.
    QStringList unnamed;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = SpokenName(widget);
        if (name.trimmed().isEmpty() || name == widget->objectName())
            unnamed << widget->objectName();
    }
    unnamed.sort();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
}

int main(int argc, char** argv)
{
    // Before the application object exists, so every screen has ratio 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HidpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
