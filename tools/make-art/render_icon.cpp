// Renders the scalable application icon into the PNG sizes of the hicolor
// icon theme: <root>/<N>x<N>/apps/hirei.png.
//
// Usage: render_icon <icon.svg> <hicolor-root>   (run with QT_QPA_PLATFORM=offscreen)

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Loads the SVG once and draws it afresh at each size rather than scaling one bitmap. Exit code 2
// means wrong usage, 1 an unreadable SVG or a failed write.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <hicolor-root>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir root(QString::fromLocal8Bit(argv[2]));

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // Clears the uninitialised pixels, so areas the drawing leaves empty stay transparent.
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p, QRectF(0, 0, size, size));
        }
        // Both %1 markers take the same number, so 48 gives 48x48/apps.
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        // mkpath also succeeds when the directory exists. The first failure stops the run, and
        // sizes already written remain.
        if (!root.mkpath(dir) || !image.save(root.filePath(dir + "/hirei.png"), "png")) {
            std::fprintf(stderr, "render_icon: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    return 0;
}
