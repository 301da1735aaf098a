// Renders the scalable application icon into the PNG sizes of the hicolor
// icon theme, <root>/<N>x<N>/apps/hirei.png, and into the web page's icons,
// <web>/hirei-<N>.png, for the sizes phones and tablets ask an installed
// page for, and <web>/hirei-maskable.png, which the device may cut to any
// shape: the icon within the circle every such shape keeps, on the window's
// green.
//
// Usage: render_icon <icon.svg> <hicolor-root> <web>   (run with QT_QPA_PLATFORM=offscreen)

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <hicolor-root> <web>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir root(QString::fromLocal8Bit(argv[2]));
    const QDir web(QString::fromLocal8Bit(argv[3]));

    // The icon at share of the side, centred on the ground.
    const auto render = [&svg](int size, const QColor &ground, qreal share) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal side = size * share;
        svg.render(&p, QRectF((size - side) / 2, (size - side) / 2, side, side));
        return image;
    };

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(dir) || !render(size, Qt::transparent, 1).save(root.filePath(dir + "/hirei.png"), "png")) {
            std::fprintf(stderr, "render_icon: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    if (!web.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render_icon: cannot make %s\n", argv[3]);
        return 1;
    }
    for (const int size : {192, 512}) {
        if (!render(size, Qt::transparent, 1).save(web.filePath(QStringLiteral("hirei-%1.png").arg(size)), "png")) {
            std::fprintf(stderr, "render_icon: cannot write the %d px web icon\n", size);
            return 1;
        }
    }
    // A device keeps at least the circle of 40 % of the side round the
    // centre of a maskable icon; the icon's rounded square reaches 0.643 of
    // its side from its centre, so at 60 % of the side it lies within it.
    if (!render(512, QColor(0x00, 0x80, 0x00), 0.6).save(web.filePath(QStringLiteral("hirei-maskable.png")), "png")) {
        std::fprintf(stderr, "render_icon: cannot write the maskable icon\n");
        return 1;
    }
    return 0;
}
