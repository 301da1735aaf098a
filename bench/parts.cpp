// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "clocks.h"
#include "toolkit/qt/bevel.h"
#include "toolkit/qt/canvas_widget.h"
#include "toolkit/qt/phase_sprites.h"

namespace bench {

namespace {

// The median over batches of the time of one call, in microseconds.
double PerCallUs(int calls, const std::function<void(int)>& call)
{
    std::vector<double> batches;
    // Nine batches make the median the fifth in order, so a few batches slowed by other work do
    // not shift the figure.
    for (int b = 0; b < 9; ++b) {
        const Ns start = SteadyNs();
        // k starts again at 0, so each batch repeats the same sequence of calls, while caches
        // filled by an earlier batch stay filled.
        for (int k = 0; k < calls; ++k)
            call(k);
        // Nanoseconds become microseconds: 2000 calls in 5,000,000 ns are 2.5 µs each.
        batches.push_back(static_cast<double>(SteadyNs() - start) / 1e3 / calls);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

void Line(const char* name, double us)
{
    std::printf("%s: %.2f µs\n", name, us);
    std::fflush(stdout);
}

// Times the ways of putting a mover and a graph dot on the same target with the same painter. The
// mover variants share their save, translate and restore, so the differences between their figures
// come from the drawing or copying itself.
void Circles(QImage& target)
{
    QPainter p(&target);
    // A mover: an antialiased circle of diameter 33 with a one-pixel outline,
    // standing on whole pixels as the movers do.
    const QRectF box(224, 200, 50, 33);
    // Takes the painter as an argument, so that the same strokes serve direct drawing, the sprites
    // and the pixmap copies.
    const auto mover = [&](QPainter& q) {
        // The pen adds half a pixel on each side, so 32 becomes 33; centred at height 216.5, the
        // circle fills the box from 200 to 233.
        QRectF circle(0, 0, 32, 32);
        circle.moveCenter(box.center());
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setBrush(QColor(0xFF, 0xFF, 0x00));
        q.setPen(QPen(QColor(0x80, 0x80, 0x00), 1));
        q.drawEllipse(circle);
    };
    toolkit::qt::PhaseSprites sprites;
    Line("mover drawn", PerCallUs(2000, [&](int k) {
        p.save();
        // Shifts of 0 to 99 whole pixels change the place but not the fraction of a pixel at which
        // the circle stands.
        p.translate(0, -(k % 100));
        mover(p);
        p.restore();
    }));
    Line("mover copied (phase sprites)", PerCallUs(2000, [&](int k) {
        p.save();
        p.translate(0, -(k % 100));
        sprites.draw(p, box, 0, mover);
        p.restore();
    }));
    // The mover drawn once into a pixmap of its own, with a pixel to spare around it.
    const auto moverCopy = [&] {
        // One pixel on each side of the 50 by 33 box gives 52 by 35, and the translation below
        // takes the box's corner (224, 200) to (1, 1).
        QPixmap copy(52, 35);
        copy.fill(Qt::transparent);
        QPainter q(&copy);
        q.translate(-box.topLeft() + QPointF(1, 1));
        mover(q);
        return copy;
    };
    Line("mover copied (QPixmapCache)", PerCallUs(2000, [&](int k) {
        p.save();
        p.translate(0, -(k % 100));
        // The string is built on every call, since a user of string keys pays for that too.
        const QString key = QStringLiteral("bench-mover %1 %2").arg(0).arg(p.device()->devicePixelRatioF());
        QPixmap copy;
        if (!QPixmapCache::find(key, &copy)) {
            copy = moverCopy();
            QPixmapCache::insert(key, copy);
        }
        p.drawPixmap(box.topLeft() - QPointF(1, 1), copy);
        p.restore();
    }));

    // An empty key finds nothing, so the first call draws the copy and keeps the key that insert
    // returns. Later lookups need no string.
    QPixmapCache::Key moverKey;
    Line("mover copied (QPixmapCache::Key)", PerCallUs(2000, [&](int k) {
        p.save();
        p.translate(0, -(k % 100));
        QPixmap copy;
        if (!QPixmapCache::find(moverKey, &copy)) {
            copy = moverCopy();
            moverKey = QPixmapCache::insert(copy);
        }
        p.drawPixmap(box.topLeft() - QPointF(1, 1), copy);
        p.restore();
    }));

    // A graph dot: radius 2, a two-pixel pen, filled, at thirds of a pixel.
    const auto dot = [](QPointF at) {
        // Captured by value, because the returned function is used after this parameter is gone.
        return [at](QPainter& q) {
            q.setPen(QPen(Qt::black, 2));
            q.setBrush(Qt::black);
            q.drawEllipse(at, 2, 2);
        };
    };
    // Sweeps the columns 50 to 326 and three fractions of a pixel in height: k = 4 gives (54,
    // 100.33).
    const auto at = [](int k) { return QPointF(50 + k % 277, 100 + (k % 3) / 3.0); };
    Line("graph dot drawn", PerCallUs(2000, [&](int k) { dot(at(k))(p); }));
    toolkit::qt::PhaseSprites dots;
    Line("graph dot copied (phase sprites)", PerCallUs(2000, [&](int k) {
        const QPointF c = at(k);
        // The dot reaches 3 pixels from its centre, radius 2 and half the pen, so the 8 by 8 box
        // leaves one pixel to spare on each side.
        dots.draw(p, QRectF(c.x() - 4, c.y() - 4, 8, 8), 1, dot(c));
    }));
}

void Borders(QImage& target)
{
    const QRect box(300, 100, 105, 33);
    // qDrawWinPanel takes its shades from this palette; fixing them here keeps the desktop's
    // colours out of the comparison.
    QPalette pal;
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Shadow, Qt::black);
    pal.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&target);
    Line("sunken border (bevel strips)", PerCallUs(5000, [&](int) { toolkit::qt::PaintSunkenBorder(p, box, QPalette()); }));
    Line("sunken border (qDrawWinPanel)", PerCallUs(5000, [&](int) { qDrawWinPanel(&p, box, pal, true); }));
    p.end();

    QImage ours(box.size(), QImage::Format_RGB32), qts(box.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Without the fills, whatever a border leaves unpainted
    // could make equal borders differ.
    ours.fill(Qt::white);
    qts.fill(Qt::white);
    QPainter a(&ours);
    toolkit::qt::PaintSunkenBorder(a, ours.rect(), QPalette());
    a.end();
    QPainter b(&qts);
    qDrawWinPanel(&b, qts.rect(), pal, true);
    b.end();
    std::printf("sunken border pixels: %s\n", ours == qts ? "the same" : "differ");
}

// A run's drawing: the grid's lines, then 277 steps of two dots.
template <class Line, class Dot>
void RunDrawing(Line line, Dot dot)
{
    // Seven lines each way, 46 apart: x runs from 50 to 326 and y from 320 up to 44.
    for (int k = 0; k <= 6; ++k) {
        line(QPointF(50 + 46 * k, 20), QPointF(50 + 46 * k, 320));
        line(QPointF(50, 320 - 46 * k), QPointF(330, 320 - 46 * k));
    }
    for (int i = 378; i >= 102; --i) {
        // w falls a third as fast as i. Both dots start at (50, 320); at i = 102, w is 286, so the
        // first ends at (326, 228) and the second at (326, 44).
        const double w = 378 - (378 - i) / 3.0;
        dot(QPointF(428 - i, w - 58), 1.0);
        dot(QPointF(428 - i, i - 58), 2.0);
    }
}

void Replay()
{
    // The picture box records what is drawn and draws it again whenever the
    // screen's resolution changes: here at a device-pixel ratio of 2.
    Line("run drawing replayed (strokes and phase sprites)", PerCallUs(3, [&](int) {
        // A new canvas in each call, so the figure includes issuing the run's strokes to it as
        // well as making the picture from them.
        toolkit::qt::CanvasWidget canvas(nullptr, QColor(0xFF, 0xFF, 0xC0), QFont());
        canvas.resize(365, 381);
        canvas.setFillSolid();
        RunDrawing([&](QPointF a, QPointF b) { canvas.drawLine(a, b, Qt::darkGreen); },
                   [&](QPointF c, qreal r) { canvas.drawCircle(c, r); });
        // At a ratio of 2, these 730 by 762 pixels are the canvas's 365 by 381.
        QImage image(730, 762, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        QPainter p(&image);
        p.drawImage(0, 0, canvas.drawing());
    }));
    // The same drawing recorded as a QPicture and played.
    QPicture picture;
    {
        // Recorded once, outside the timed call. The block ends the painter before the picture is
        // played.
        QPainter rec(&picture);
        RunDrawing(
            [&](QPointF a, QPointF b) {
                rec.setPen(QPen(Qt::darkGreen, 2, Qt::SolidLine, Qt::RoundCap));
                rec.drawLine(a, b);
            },
            [&](QPointF c, qreal r) {
                rec.setPen(QPen(Qt::black, 2));
                rec.setBrush(Qt::black);
                rec.drawEllipse(c, r, r);
            });
    }
    Line("run drawing replayed (QPicture)", PerCallUs(3, [&](int) {
        QImage image(730, 762, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        // The picture holds only the strokes, so the background is filled here, within the timed
        // call.
        image.fill(QColor(0xFF, 0xFF, 0xC0));
        QPainter p(&image);
        p.scale(2, 2);
        picture.play(&p);
    }));
}

}  // namespace

int MeasureParts(const char* programName)
{
    // QApplication keeps references to argc and argv, so both must outlive it. It has to exist
    // before the pixmaps used below.
    int argc = 1;
    char* argv[] = {const_cast<char*>(programName), nullptr};
    QApplication app(argc, argv);
    QImage target(777, 452, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::green);
    Circles(target);
    Borders(target);
    Replay();
    return 0;
}

}  // namespace bench
