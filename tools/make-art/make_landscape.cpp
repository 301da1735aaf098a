// Paints the small landscape shown at the far end of the road (120 x 75
// pixels) and saves it as a baseline JPEG.
//
// Usage: make_landscape <out.jpg>   (run with QT_QPA_PLATFORM=offscreen)

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The sky, meadow and path take the image size from here, but the hills, the top of the meadow and
// the flower band use literal coordinates that fit only 120 by 75, such as 42 + 33 = 75 for the
// flowers. A new size means changing those by hand too.
constexpr int Width = 120;
constexpr int Height = 75;

void paintSky(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, 40);
    sky.setColorAt(0.0, QColor(0x4a, 0x8c, 0xd8));
    sky.setColorAt(1.0, QColor(0xd8, 0xee, 0xfa));
    // The gradient ends at 40 and its last colour carries on to 42. The hills, whose skyline is
    // never lower than 31 on the far range, cover this edge.
    p.fillRect(QRectF(0, 0, Width, 42), sky);

    QRadialGradient glow(QPointF(20, 11), 11);
    glow.setColorAt(0.0, QColor(0xff, 0xfb, 0xe0));
    glow.setColorAt(0.35, QColor(0xff, 0xf6, 0xc8));
    // The same colour with zero alpha at the ellipse's own radius lets the glow fade into the sky
    // without a visible rim.
    glow.setColorAt(1.0, QColor(0xff, 0xf6, 0xc8, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(20, 11), 11, 11);

    p.setBrush(QColor(255, 255, 255, 215));
    // Two clouds of three overlapping ellipses each. The white is translucent, so the overlaps
    // come out denser.
    const QRectF puffs[] = {
        {58, 8, 12, 6}, {64, 5, 12, 8}, {71, 8, 11, 6},
        {92, 14, 9, 4}, {97, 12, 9, 6}, {102, 14, 8, 4},
    };
    for (const QRectF &r : puffs)
        p.drawEllipse(r);
}

void paintHills(QPainter &p)
{
    QPainterPath far;
    far.moveTo(0, 31);
    far.cubicTo(10, 24, 22, 19, 32, 22);
    far.cubicTo(42, 25, 50, 29, 60, 26);
    far.cubicTo(72, 22, 80, 15, 92, 17);
    far.cubicTo(104, 19, 112, 26, 120, 27);
    // The range is closed at 50, well below the meadow's upper edge, so the meadow painted later
    // hides the straight bottom.
    far.lineTo(120, 50);
    far.lineTo(0, 50);
    far.closeSubpath();
    QLinearGradient farFill(0, 15, 0, 40);
    farFill.setColorAt(0.0, QColor(0x86, 0xae, 0x96));
    farFill.setColorAt(1.0, QColor(0x5e, 0x92, 0x68));
    p.fillPath(far, farFill);

    QPainterPath near;
    near.moveTo(0, 35);
    near.cubicTo(8, 30, 16, 28, 26, 30);
    near.cubicTo(38, 32, 46, 37, 58, 36);
    near.cubicTo(72, 35, 84, 27, 100, 28);
    near.cubicTo(110, 29, 116, 32, 120, 33);
    near.lineTo(120, 50);
    near.lineTo(0, 50);
    near.closeSubpath();
    QLinearGradient nearFill(0, 27, 0, 42);
    nearFill.setColorAt(0.0, QColor(0x4c, 0x9c, 0x3c));
    nearFill.setColorAt(1.0, QColor(0x37, 0x80, 0x2c));
    p.fillPath(near, nearFill);

    // A few trees on the near slopes, each a dark crown over a short trunk.
    const QPointF trees[] = {{14, 30.5}, {19, 31}, {104, 29.5}, {110, 31}};
    for (const QPointF &t : trees) {
        // The trunk goes first because the crown overlaps its top. For the tree at y 30.5 the
        // trunk spans 30.5 to 32.5 and the crown 26.5 to 31.5, leaving 1 pixel of trunk in view.
        // The crown has no outline only because the pen is already off.
        p.fillRect(QRectF(t.x() - 0.4, t.y(), 0.8, 2), QColor(0x5a, 0x40, 0x28));
        p.setBrush(QColor(0x24, 0x5e, 0x22));
        p.drawEllipse(QRectF(t.x() - 2, t.y() - 4, 4, 5));
    }
}

QPainterPath meadowShape()
{
    QPainterPath m;
    m.moveTo(0, 41);
    // The control point pulls the edge only halfway, so the meadow's crest is at 38.5 in the
    // middle, falling to 41 at both sides.
    m.quadTo(60, 36, 120, 41);
    m.lineTo(120, Height);
    m.lineTo(0, Height);
    m.closeSubpath();
    return m;
}

void paintMeadow(QPainter &p)
{
    QLinearGradient grass(0, 37, 0, Height);
    grass.setColorAt(0.0, QColor(0x9c, 0xd0, 0x5a));
    grass.setColorAt(1.0, QColor(0x4a, 0x9a, 0x2e));
    p.fillPath(meadowShape(), grass);
}

// Shared by the lake painting and the flower scattering, so moving the lake moves the area kept
// free of flowers with it.
const QRectF LakeBox(64, 40, 48, 11);

void paintLake(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4e, 0x7e, 0x3c));
    // A slightly larger green ellipse under the water leaves a thin bank showing all round.
    p.drawEllipse(LakeBox.adjusted(-1, -0.6, 1, 0.8));

    QLinearGradient water(0, LakeBox.top(), 0, LakeBox.bottom());
    water.setColorAt(0.0, QColor(0x9c, 0xcc, 0xee));
    water.setColorAt(1.0, QColor(0x2e, 0x6e, 0xb8));
    p.setBrush(water);
    p.drawEllipse(LakeBox);

    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QRectF(74, 42.4, 20, 1.6));
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(82, 46, 14, 1.2));
}

// Wide at the bottom centre and narrowing towards the hills, so that it
// carries on the road that runs up to the picture.
QPainterPath pathShape()
{
    QPainterPath s;
    // Runs up the left edge, across a 2 pixel top at 38.8, just below the meadow's crest, and down
    // the right edge, reaching 36 pixels wide at the bottom. The flower scattering tests against
    // this same outline.
    s.moveTo(42, Height);
    s.cubicTo(54, 62, 62, 54, 55, 47);
    s.cubicTo(50, 43, 50, 41, 52, 38.8);
    s.lineTo(54, 38.8);
    s.cubicTo(53, 41, 54, 43, 59, 47);
    s.cubicTo(68, 54, 66, 64, 78, Height);
    s.closeSubpath();
    return s;
}

void paintPath(QPainter &p)
{
    QLinearGradient sand(0, 38, 0, Height);
    sand.setColorAt(0.0, QColor(0xc8, 0xb4, 0x88));
    sand.setColorAt(1.0, QColor(0xe6, 0xd4, 0xa6));
    // This pen stays set on the painter, so whatever is drawn next without an outline must switch
    // it off.
    p.setPen(QPen(QColor(0x9c, 0x88, 0x58), 0.7));
    p.setBrush(sand);
    p.drawPath(pathShape());
}

struct Flower
{
    QPointF at;
    qreal radius;
    QColor colour;
};

// The scattering is drawn from a fixed seed, so every run paints the same
// meadow.
std::vector<Flower> scatterFlowers()
{
    const QColor colours[] = {
        QColor(0xff, 0xff, 0xff), QColor(0xff, 0xe8, 0x30), QColor(0xe8, 0x30, 0x30),
        QColor(0xf0, 0x8c, 0xc8), QColor(0xa0, 0x60, 0xe0),
    };
    const QPainterPath path = pathShape();
    QPainterPath lake;
    // Wider than the painted bank on every side, so flowers keep clear of the bank as well as the
    // water.
    lake.addEllipse(LakeBox.adjusted(-2, -1, 2, 1.5));

    QRandomGenerator random(1729);
    std::vector<Flower> flowers;
    // Rejected positions are drawn again until 140 fit, so the loop ends only while the path and
    // lake leave enough free ground. Each draw advances the generator, so changing either shape or
    // the order of draws changes the whole scatter.
    while (flowers.size() < 140) {
        const QPointF at(random.bounded(double(Width)), 42 + random.bounded(33.0));
        // Depth runs from 0 at y 42 to almost 1 at the bottom, making nearer flowers larger: at y
        // 58.5 it is 0.5 and the radius 0.85.
        const qreal depth = (at.y() - 42) / 33;
        const qreal radius = 0.4 + 0.9 * depth;
        // The flower's bounding square plus 1 pixel on each side; a square wholly inside a shape
        // counts as intersecting too.
        const QRectF room(at.x() - radius - 1, at.y() - radius - 1, 2 * radius + 2, 2 * radius + 2);
        if (path.intersects(room) || lake.intersects(room))
            continue;
        flowers.push_back({at, radius, colours[random.bounded(int(std::size(colours)))]});
    }
    // Farthest first, so that nearer, larger flowers are painted over those behind them.
    std::sort(flowers.begin(), flowers.end(),
              [](const Flower &a, const Flower &b) { return a.at.y() < b.at.y(); });
    return flowers;
}

void paintFlowers(QPainter &p)
{
    p.setPen(Qt::NoPen);
    for (const Flower &f : scatterFlowers()) {
        p.setBrush(f.colour);
        p.drawEllipse(f.at, f.radius, f.radius);
    }
}

// Qt's JPEG writer emits a baseline frame (SOF0, 0xFFC0) unless progressive
// scanning is asked for; the frame marker is read back to make sure.
bool isBaselineJpeg(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // Plain char may be signed, in which case 0xFF would read as -1 and never match a marker.
    const auto byte = [&](qsizetype i) { return quint8(data.at(i)); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype i = 2;
    // Four bytes must remain, since the marker and its two length bytes are read in each round.
    while (i + 4 <= data.size() && byte(i) == 0xFF) {
        const quint8 marker = byte(i + 1);
        // C4, C8 and CC lie in the frame marker range but do not start a frame. The first real
        // frame marker decides the answer.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker == 0xC0;
        // The big-endian length counts its own two bytes but not the marker: with 0x00 0x10 at i =
        // 2, the next marker is at 2 + 2 + 16 = 20.
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because Qt removes the options it recognises
    // from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_landscape <out.jpg>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    QImage image(Width, Height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is handed to the writer.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Painted back to front, each layer covering the lower edge or ground of the one before;
        // the order matters.
        paintSky(p);
        paintHills(p);
        paintMeadow(p);
        paintLake(p);
        paintPath(p);
        paintFlowers(p);
    }

    QImageWriter writer(out, "jpg");
    writer.setQuality(85);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image)) {
        std::fprintf(stderr, "make_landscape: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    // A failed check gives exit code 1 but leaves the written file in place.
    if (!isBaselineJpeg(out)) {
        std::fprintf(stderr, "make_landscape: %s is not a baseline JPEG\n", qPrintable(out));
        return 1;
    }
    return 0;
}
