#include "toolkit/qt/phase_sprites.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit::qt {

void PhaseSprites::draw(QPainter& p, const QRectF& area, std::uint64_t kind, const std::function<void(QPainter&)>& paint)
{
    // In the device's own pixels, whether the painter's transform or its
    // device's ratio scales the drawing there.
    const QTransform device = p.deviceTransform();
    const qreal dpr = device.m11();
    // One device pixel of margin on every side takes in what spills past the area.
    const QPointF corner = device.map(area.topLeft());
    const QPointF whole(std::floor(corner.x()) - 1, std::floor(corner.y()) - 1);
    const QPointF fraction = corner - whole;
    auto sprite = std::find_if(sprites_.begin(), sprites_.end(), [&](const Sprite& s) {
        return s.kind == kind && s.fraction == fraction && s.dpr == dpr;
    });
    QPixmap copy;
    if (sprite == sprites_.end() || !QPixmapCache::find(sprite->key, &copy)) {
        const QSize size(static_cast<int>(std::ceil(area.width() * dpr)) + 3,
                         static_cast<int>(std::ceil(area.height() * dpr)) + 3);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter ip(&image);
        ip.setTransform(device * QTransform::fromTranslate(-whole.x(), -whole.y()));
        paint(ip);
        ip.end();
        copy = QPixmap::fromImage(std::move(image));
        if (sprite == sprites_.end())
            sprite = sprites_.insert(sprites_.end(), {kind, fraction, dpr, {}});
        sprite->key = QPixmapCache::insert(copy);
    }
    // Copied one to one onto the device's pixels.
    const QTransform placed = p.transform();
    p.setTransform(device.inverted() * placed);
    p.drawPixmap(whole, copy);
    p.setTransform(placed);
}

}  // namespace toolkit::qt
