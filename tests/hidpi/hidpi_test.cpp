// The window on a screen of twice the usual density: the layout stays in
// logical pixels and everything is drawn at the device's resolution. And the
// names a screen reader speaks for each control. Then the window at the
// scale a run of this test is made for, above 1 or below: every control is
// drawn on the screen where it takes its clicks.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <qpa/qplatformbackingstore.h>

#include <functional>
#include <memory>

#include "app/form1.h"
#include "support/first_difference.h"
#include "toolkit/application.h"
#include "toolkit/control_names.h"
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

public:
    explicit HidpiTest(toolkit::Application& app) : app_(app) {}

private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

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

    toolkit::Application& app_;
    std::unique_ptr<app::Form1> form_;
    toolkit::qt::FormWidget* window_ = nullptr;
    QImage shot_;  // the window, grabbed at device resolution
};

void HidpiTest::initTestCase()
{
    form_ = std::make_unique<app::Form1>(app_.services());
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

namespace {

constexpr QRgb kForm = 0x008000, kPaper = 0xFFFFC0, kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;

// The device pixels of a logical rectangle of the window at `ratio`: Qt
// puts each edge at the nearest device pixel.
QRect DeviceRect(const QRect& logical, qreal ratio)
{
    return QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                 QPoint(qRound((logical.right() + 1) * ratio) - 1, qRound((logical.bottom() + 1) * ratio) - 1));
}

// The share of the pixels of `r` that `match`.
double Share(const QImage& image, const QRect& r, const std::function<bool(QRgb)>& match)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += match(Rgb(image.pixel(x, y)));
    return r.isEmpty() ? 0 : double(n) / (double(r.width()) * r.height());
}

std::function<bool(QRgb)> Is(QRgb colour)
{
    return [colour](QRgb pixel) { return pixel == colour; };
}

// A caption's or a text's glyphs, against the light faces and fields here.
bool Ink(QRgb pixel) { return qGray(pixel) < 150; }

// The smallest rectangle holding every pixel of `r` that matches.
QRect Bounds(const QImage& image, const QRect& r, const std::function<bool(QRgb)>& match)
{
    QRect found;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (match(Rgb(image.pixel(x, y))))
                found |= QRect(x, y, 1, 1);
    return found;
}

// The pixels not of `colour` in a ring one device pixel wide, `distance`
// pixels round `r`.
QStringList Unlike(const QImage& image, const QRect& r, int distance, QRgb colour)
{
    const QRect ring = r.adjusted(-distance, -distance, distance, distance);
    QStringList wrong;
    for (int x = ring.left(); x <= ring.right(); ++x)
        for (int y : {ring.top(), ring.bottom()})
            if (Rgb(image.pixel(x, y)) != colour)
                wrong << QStringLiteral("(%1, %2)").arg(x).arg(y);
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x : {ring.left(), ring.right()})
            if (Rgb(image.pixel(x, y)) != colour)
                wrong << QStringLiteral("(%1, %2)").arg(x).arg(y);
    return wrong;
}

// What the screen shows of a window, in device pixels: the X server's
// pixels on X; elsewhere the backing store the window painted and hands
// its compositor (a Wayland client cannot read the screen, and the
// offscreen platform's grab of a window reads only its logical size of it).
QImage Shown(QWidget* window)
{
    const QImage shown = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? window->screen()->grabWindow(window->winId()).toImage()
                             : window->backingStore()->handle()->toImage();
    return shown.convertToFormat(QImage::Format_RGB32);
}

enum class Kind { Button, Check, Combo, TextBox, Graph };

}  // namespace

Q_DECLARE_METATYPE(Kind)

// The window at the scale of this run, as the screen shows it.
class EveryScaleTest : public QObject {
    Q_OBJECT

public:
    EveryScaleTest(toolkit::Application& app, qreal ratio) : app_(app), ratio_(ratio) {}

private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void windowIsShownAtTheScale();
    void screenShowsWhatTheWindowDraws();
    void controlIsDrawnWhereItActs_data();
    void controlIsDrawnWhereItActs();
    void moverIsDrawnInItsBox_data();
    void moverIsDrawnInItsBox();
    void slantingLineRunsBetweenItsEnds();
    void screenShowsEachChange_data();
    void screenShowsEachChange();
    void speedListShowsEverySpeed();

private:
    void checkButton(const QRect& face, QRgb colour);
    void checkBox(const QRect& box);
    void checkCombo(const QRect& box);
    void checkTextBox(const QRect& box);
    void checkGraph(const QRect& client);
    QRect device(const QRect& logical) const { return DeviceRect(logical, ratio_); }

    toolkit::Application& app_;
    qreal ratio_;
    std::unique_ptr<app::Form1> form_;
    toolkit::qt::FormWidget* window_ = nullptr;
    QImage screen_;  // what the screen shows of the window, in device pixels
};

void EveryScaleTest::initTestCase()
{
    form_ = std::make_unique<app::Form1>(app_.services());
    form_->Show();
    window_ = form_->window().widget();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QApplication::processEvents();
    screen_ = Shown(window_);
}

void EveryScaleTest::windowIsShownAtTheScale()
{
    // A widget gives its ratio in steps of 1/65536.
    QVERIFY2(std::abs(window_->devicePixelRatioF() - ratio_) < 1e-4, qPrintable(QString::number(window_->devicePixelRatioF())));
    QCOMPARE(window_->size(), QSize(777, 452));
    QCOMPARE(screen_.size(), device(QRect(0, 0, 777, 452)).size());
}

void EveryScaleTest::screenShowsWhatTheWindowDraws()
{
    // A picture of the window drawn afresh, as a screen reader's magnifier
    // or a screenshot asks for it, is what its own repaints put on the screen.
    const QImage drawn = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(testing::FirstDifference(screen_, drawn), QString());
}

void EveryScaleTest::controlIsDrawnWhereItActs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRgb>("face");  // a button's face; 0 for the system's button colour

    QTest::newRow("Command1") << "Command1" << Kind::Button << QRgb(0xFFFF80);
    QTest::newRow("Command2") << "Command2" << Kind::Button << QRgb(0x80FFFF);
    QTest::newRow("Command3") << "Command3" << Kind::Button << QRgb(0x80FF80);
    QTest::newRow("Command4") << "Command4" << Kind::Button << QRgb(0xFFFF00);
    QTest::newRow("Command5") << "Command5" << Kind::Button << QRgb(0x00FFFF);
    QTest::newRow("Command6") << "Command6" << Kind::Button << QRgb(0xFFC080);
    QTest::newRow("end") << "end" << Kind::Button << QRgb(0);
    for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6"})
        QTest::newRow(box) << box << Kind::Check << QRgb(0);
    QTest::newRow("speed box Combo1") << "Combo1" << Kind::Combo << QRgb(0);
    QTest::newRow("time box Text1") << "Text1" << Kind::TextBox << QRgb(0);
    QTest::newRow("graph gamen") << "gamen" << Kind::Graph << QRgb(0);
}

void EveryScaleTest::controlIsDrawnWhereItActs()
{
    QFETCH(QString, control);
    QFETCH(Kind, kind);
    QFETCH(QRgb, face);
    auto* widget = window_->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Where Qt takes the control's clicks: its rectangle in the window, at the ratio.
    const QRect logical(widget->mapTo(window_, QPoint(0, 0)), widget->size());
    const QRect place = device(logical);
    // Nothing of it beyond its place: the form's green all round.
    const QStringList spilt = Unlike(screen_, place, std::max(2, qCeil(ratio_)), kForm);
    QVERIFY2(spilt.isEmpty(), qPrintable(QStringLiteral("not the form's green round it at ") + spilt.mid(0, 6).join(' ')));
    switch (kind) {
    case Kind::Button:
        checkButton(place, face ? face : Rgb(QApplication::palette().color(QPalette::Button).rgb()));
        break;
    case Kind::Check:
        checkBox(logical);
        break;
    case Kind::Combo:
        checkCombo(logical);
        break;
    case Kind::TextBox:
        checkTextBox(logical);
        break;
    case Kind::Graph:
        checkGraph(logical.adjusted(2, 2, -2, -2));
        break;
    }
}

void EveryScaleTest::moverIsDrawnInItsBox_data()
{
    QTest::addColumn<int>("index");  // of Shape1
    QTest::addColumn<QRgb>("fill");

    QTest::newRow("bicycle Shape1(0)") << 0 << QRgb(0xFFFF00);
    QTest::newRow("walker Shape1(1)") << 1 << QRgb(0x00FFFF);
}

void EveryScaleTest::moverIsDrawnInItsBox()
{
    QFETCH(int, index);
    QFETCH(QRgb, fill);
    // Where the reset has put it.
    const QRect box = window_->shapes.at(toolkit::ControlKey("Shape1", index))->box().toRect();
    // A circle as wide as the box is high, centred in it, its fill within
    // an outline of one pixel.
    const QRect filled = Bounds(screen_, device(box), Is(fill));
    const QRectF expected(QPointF(box.center().x() + 0.5 - 15.5, box.top() + 1) * ratio_, QSizeF(31, 31) * ratio_);
    const auto near = [this](qreal a, qreal b) { return std::abs(a - b) <= ratio_ + 1; };
    QVERIFY2(near(filled.left(), expected.left()) && near(filled.right() + 1, expected.right()) &&
                 near(filled.top(), expected.top()) && near(filled.bottom() + 1, expected.bottom()),
             qPrintable(QStringLiteral("filled from (%1, %2) to (%3, %4), not about (%5, %6) to (%7, %8)")
                            .arg(filled.left()).arg(filled.top()).arg(filled.right() + 1).arg(filled.bottom() + 1)
                            .arg(expected.left()).arg(expected.top()).arg(expected.right()).arg(expected.bottom())));
}

void EveryScaleTest::slantingLineRunsBetweenItsEnds()
{
    // The start line Line1, 5 pixels wide, set slanting across the road,
    // as a guide of a run slants: drawn from its first end to its last.
    toolkit::qt::LineItem* line = window_->lines.at(toolkit::ControlKey("Line1"));
    const QLineF home = line->line();
    const QLineF slant(230, 340, 340, 120);
    line->setLine(slant);
    QApplication::processEvents();
    const QImage shown = Shown(window_);
    line->setLine(home);
    QApplication::processEvents();
    const auto redAt = [&](qreal t) {
        const QPointF at = slant.pointAt(t);
        return Share(shown, device(QRect(qRound(at.x()) - 1, qRound(at.y()) - 1, 3, 3)), Is(0xFF0000));
    };
    for (qreal t : {0.05, 0.3, 0.7, 0.95})
        QVERIFY2(redAt(t) > 0.5, qPrintable(QStringLiteral("not red %1 of the way").arg(t)));
    for (qreal t : {-0.1, 1.1})
        QVERIFY2(redAt(t) == 0, qPrintable(QStringLiteral("red %1 of the way").arg(t)));
}

void EveryScaleTest::screenShowsEachChange_data()
{
    QTest::addColumn<QString>("change");

    // A box alone: Qt paints it and nothing of the form round it.
    QTest::newRow("a new time in Text1") << "text";
    QTest::newRow("a box ticked") << "tick";
    QTest::newRow("a button pressed down") << "press";
}

void EveryScaleTest::screenShowsEachChange()
{
    QFETCH(QString, change);
    run::RunForm& f = form_->parts();
    auto* command3 = window_->findChild<QAbstractButton*>(QStringLiteral("Command3"));
    const auto make = [&](bool on) {
        if (change == "text")
            f.Text1.SetText(on ? "12.5" : "0.0");
        else if (change == "tick")
            f.Check1.SetValue(on ? 1 : 0);
        else
            command3->setDown(on);
        QApplication::processEvents();
    };
    make(true);
    const QImage shown = Shown(window_);
    const QImage drawn = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    make(false);
    QCOMPARE(testing::FirstDifference(shown, drawn), QString());
    QVERIFY(testing::FirstDifference(shown, screen_) != QString());
}

void EveryScaleTest::speedListShowsEverySpeed()
{
    // The speed box's list, a window of its own: its five speeds one below
    // the other, the fourth, 20, the box's own, highlighted, 40 below it.
    auto* combo = window_->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QVERIFY(combo);
    combo->showPopup();
    QWidget* list = combo->view()->window();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QApplication::processEvents();
    const QImage shown = Shown(list);
    combo->hidePopup();
    const QRgb base = Rgb(combo->view()->palette().color(QPalette::Base).rgb());
    const int inset = qCeil(2 * ratio_);
    const QRect inside = QRect(QPoint(), shown.size()).adjusted(inset, inset, -inset, -inset);
    // The highlight: the rows nearly all of whose pixels are not the base.
    QRect highlight;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        if (Share(shown, QRect(inside.left(), y, inside.width(), 1), Is(base)) < 0.2)
            highlight |= QRect(inside.left(), y, inside.width(), 1);
    const qreal row = inside.height() / 5.0;
    QVERIFY2(std::abs(highlight.top() - (inside.top() + 3 * row)) <= row / 3 && std::abs(highlight.height() - row) <= row / 3,
             qPrintable(QStringLiteral("highlight from y %1 to %2 in a list from %3 to %4")
                            .arg(highlight.top()).arg(highlight.bottom()).arg(inside.top()).arg(inside.bottom())));
    const QRect below(inside.left(), highlight.bottom() + 1, inside.width(), inside.bottom() - highlight.bottom());
    QVERIFY2(Share(shown, below, Ink) > 0.02, "no 40 below 20");
}

void EveryScaleTest::checkButton(const QRect& face, QRgb colour)
{
    // A raised border, light above and dark below, each a whole row of
    // pixels at its edge, and within it the face in its colour.
    const QRect top(face.left() + 3, face.top(), face.width() - 6, 1);
    const QRect bottom(face.left() + 3, face.bottom(), face.width() - 6, 1);
    QVERIFY2(Share(screen_, top, Is(kWhite)) == 1, "no light edge along its top");
    QVERIFY2(Share(screen_, bottom, Is(kBlack)) == 1, "no dark edge along its foot");
    const QRect inside = face.adjusted(qCeil(2 * ratio_) + 1, qCeil(2 * ratio_) + 1, -qCeil(2 * ratio_) - 1, -qCeil(2 * ratio_) - 1);
    const double faceShare = Share(screen_, inside, Is(colour));
    QVERIFY2(faceShare > 0.5, qPrintable(QStringLiteral("%1 of the face in its colour").arg(faceShare)));
    // The caption: centred on the face, within it.
    const QRect caption = Bounds(screen_, inside, [colour](QRgb p) { return p != colour; });
    QVERIFY2(!caption.isEmpty(), "no caption");
    QVERIFY2(std::abs(caption.center().x() - face.center().x()) <= 4 * ratio_ + 1,
             qPrintable(QStringLiteral("the caption spans x %1 to %2 on a face from %3 to %4")
                            .arg(caption.left()).arg(caption.right()).arg(face.left()).arg(face.right())));
    QVERIFY2(caption.width() >= face.width() / 5, "the caption is hardly there");
}

void EveryScaleTest::checkBox(const QRect& logical)
{
    // The box alone, 13 pixels square in the middle of the control's 17, on the form's green.
    const QRect box = device(logical.adjusted(2, 2, -2, -2));
    QCOMPARE(Rgb(screen_.pixel(box.center())), kWhite);
    QVERIFY2(Unlike(screen_, box, 1 + qCeil(ratio_ / 2), kForm).isEmpty(), "not the form's green round the box");
    // Its frame is what lies between the white and the green.
    const QRect white = Bounds(screen_, box, Is(kWhite));
    QVERIFY2(white.width() >= 0.6 * box.width() && white.width() < box.width(),
             qPrintable(QStringLiteral("white %1 pixels wide in a box of %2").arg(white.width()).arg(box.width())));
    QVERIFY(Share(screen_, QRect(box.left(), box.center().y(), 1, 1), [](QRgb p) { return p != kWhite && p != kForm; }) == 1);
}

void EveryScaleTest::checkCombo(const QRect& logical)
{
    // The text field, with the speed the box holds, left of the button of its list.
    const QRect field = device(QRect(logical.left() + 3, logical.top() + 3, logical.width() / 2, logical.height() - 6));
    QVERIFY2(Share(screen_, field, Is(kWhite)) > 0.3, "no field");
    const QRect text = Bounds(screen_, field, Ink);
    QVERIFY2(text.height() >= 0.3 * field.height() && text.width() >= 0.3 * field.width(), "no speed in the field");
    const QRect button = device(QRect(logical.right() - 12, logical.top() + 3, 10, logical.height() - 6));
    QVERIFY2(Share(screen_, button, Is(kWhite)) < 0.9, "no button beside the field");
}

void EveryScaleTest::checkTextBox(const QRect& logical)
{
    // The sunken border: dark grey along the top, white along the foot.
    const QRect box = device(logical);
    QVERIFY2(Share(screen_, QRect(box.left() + 2, box.top(), box.width() - 4, 1), Is(kGrey)) == 1, "no shadow along its top");
    QVERIFY2(Share(screen_, QRect(box.left() + 2, box.bottom(), box.width() - 4, 1), Is(kWhite)) == 1, "no light along its foot");
    // Within it the white base, and the time at its right end.
    const QRect inside = device(logical.adjusted(3, 3, -3, -3));
    QVERIFY2(Share(screen_, inside, Is(kWhite)) > 0.6, "no white base");
    const QRect text = Bounds(screen_, inside, Ink);
    QVERIFY2(!text.isEmpty() && text.left() > inside.center().x() && text.height() >= inside.height() / 3,
             qPrintable(QStringLiteral("the time spans x %1 to %2 in a box from %3 to %4")
                            .arg(text.left()).arg(text.right()).arg(inside.left()).arg(inside.right())));
}

void EveryScaleTest::checkGraph(const QRect& client)
{
    // Between the scale's labels and the time axis, only the paper and the
    // green of the grid: nothing covers the graph.
    const QRect open = device(QRect(client.left() + 60, client.top() + 30, 280, 270));
    const double plain = Share(screen_, open, [](QRgb p) { return p == kPaper || p == kForm; });
    QVERIFY2(plain == 1, qPrintable(QStringLiteral("%1 of the graph in its paper and its grid").arg(plain)));
    QVERIFY(Share(screen_, open, Is(kForm)) > 0.05);
    // The rule at 2 km, 2 pixels wide at 274, where the grid puts it, with
    // paper a few pixels above and below.
    const int x = client.left() + 200;
    QVERIFY(Share(screen_, device(QRect(x, client.top() + 273, 4, 2)), Is(kForm)) > 0);
    QCOMPARE(Share(screen_, device(QRect(x, client.top() + 266, 4, 4)), Is(kPaper)), 1.0);
    QCOMPARE(Share(screen_, device(QRect(x, client.top() + 279, 4, 4)), Is(kPaper)), 1.0);
}

int main(int argc, char** argv)
{
    // The scale of this run, 2 unless HIREI_TEST_SCALE names another:
    // asked of Qt before the application object exists, or, where
    // HIREI_TEST_FIT is set, the one the window fits its screen at.
    const QByteArray scale = qEnvironmentVariableIsSet("HIREI_TEST_SCALE") ? qgetenv("HIREI_TEST_SCALE") : "2";
    const bool fit = qEnvironmentVariableIsSet("HIREI_TEST_FIT");
    if (!fit)
        qputenv("QT_SCALE_FACTOR", scale);
    toolkit::Application app("test");
    if (fit)
        app.FitScale(777, 452);
    const qreal ratio = scale.toDouble();
    int failed = 0;
    if (ratio == kRatio) {
        HidpiTest test(app);
        failed |= QTest::qExec(&test, argc, argv);
    }
    EveryScaleTest every(app, ratio);
    failed |= QTest::qExec(&every, argc, argv);
    return failed;
}

#include "hidpi_test.moc"
