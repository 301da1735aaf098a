#include "toolkit/qt/bevel.h"

#include <QPainter>

namespace toolkit::qt {

void PaintBevelRing(QPainter& p, const QRect& r, int inset, QColor topLeft, QColor bottomRight)
{
    const QRect b = r.adjusted(inset, inset, -inset, -inset);
    p.fillRect(b.left(), b.top(), b.width(), 1, topLeft);
    p.fillRect(b.left(), b.top(), 1, b.height(), topLeft);
    p.fillRect(b.left(), b.bottom(), b.width(), 1, bottomRight);
    p.fillRect(b.right(), b.top(), 1, b.height(), bottomRight);
}

void PaintSunkenBorder(QPainter& p, const QRect& r)
{
    PaintBevelRing(p, r, 0, QColor(0x80, 0x80, 0x80), Qt::white);
    PaintBevelRing(p, r, 1, Qt::black, QColor(0xC0, 0xC0, 0xC0));
}

}  // namespace toolkit::qt
