#include "toolkit/qt/bevel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace toolkit::qt {

namespace {

void Strips(QPainter& p, const QRect& b, QColor topLeft, QColor bottomRight)
{
    p.fillRect(b.left(), b.top(), b.width(), 1, topLeft);
    p.fillRect(b.left(), b.top(), 1, b.height(), topLeft);
    p.fillRect(b.left(), b.bottom(), b.width(), 1, bottomRight);
    p.fillRect(b.right(), b.top(), 1, b.height(), bottomRight);
}

}  // namespace

void PaintBevelRing(QPainter& p, const QRect& r, int inset, QColor topLeft, QColor bottomRight)
{
    const QTransform device = p.deviceTransform();
    if (device.m11() >= 1) {
        Strips(p, r.adjusted(inset, inset, -inset, -inset), topLeft, bottomRight);
        return;
    }
    // Below one device pixel a pixel, a strip one pixel wide can fall
    // between two rows of device pixels and show nowhere: each ring is one
    // device pixel wide, `inset` of them inside the device pixels of r.
    const QRectF mapped = device.mapRect(QRectF(r));
    const QRect b(QPoint(qRound(mapped.left()) + inset, qRound(mapped.top()) + inset),
                  QPoint(qRound(mapped.right()) - 1 - inset, qRound(mapped.bottom()) - 1 - inset));
    const QTransform placed = p.transform();
    p.setTransform(device.inverted() * placed);
    Strips(p, b, topLeft, bottomRight);
    p.setTransform(placed);
}

QColor RoleColour(const QPalette& palette, QPalette::ColorRole role, QColor classic)
{
    // The style's own palette is what a desktop's theme or the user replaces:
    // a colour of it is no colour given.
    static const QStyle* style = nullptr;
    static QPalette standard;
    // The standard palette is fetched again only when the application's style object changes. The
    // statics have no lock, so calls belong on the GUI thread.
    if (QApplication::style() != style) {
        style = QApplication::style();
        standard = style->standardPalette();
    }
    const QPalette::ColorGroup group = palette.currentColorGroup();
    const QColor given = palette.color(group, role);
    return given == standard.color(group, role) ? classic : given;
}

SunkenColours SunkenBorderColours(const QPalette& palette)
{
    return {RoleColour(palette, QPalette::Dark, QColor(0x80, 0x80, 0x80)), RoleColour(palette, QPalette::Light, Qt::white),
            RoleColour(palette, QPalette::Shadow, Qt::black),
            RoleColour(palette, QPalette::Midlight, QColor(0xC0, 0xC0, 0xC0))};
}

void PaintSunkenBorder(QPainter& p, const QRect& r, const SunkenColours& colours)
{
    PaintBevelRing(p, r, 0, colours.outerTopLeft, colours.outerBottomRight);
    PaintBevelRing(p, r, 1, colours.innerTopLeft, colours.innerBottomRight);
}

void PaintSunkenBorder(QPainter& p, const QRect& r, const QPalette& palette)
{
    PaintSunkenBorder(p, r, SunkenBorderColours(palette));
}

}  // namespace toolkit::qt
