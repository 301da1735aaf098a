#include "toolkit/qt/phase_sprites.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace toolkit::qt {

void PhaseSprites::draw(QPainter& p, const QRectF& area, std::uint64_t kind, const std::function<void(QPainter&)>& paint)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    // One device pixel of margin on every side takes in what spills past the area.
    const QPointF corner = p.transform().map(area.topLeft()) * dpr;
    const QPointF whole(std::floor(corner.x()) - 1, std::floor(corner.y()) - 1);
    const QPointF fraction = corner - whole;
    auto sprite = std::find_if(sprites_.begin(), sprites_.end(), [&](const Sprite& s) {
        return s.kind == kind && s.fraction == fraction && s.dpr == dpr;
    });
    if (sprite == sprites_.end()) {
        const QSize size(static_cast<int>(std::ceil(area.width() * dpr)) + 3,
                         static_cast<int>(std::ceil(area.height() * dpr)) + 3);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(dpr);
        QPainter ip(&image);
        ip.translate(-whole / dpr);
        ip.setTransform(p.transform(), true);
        paint(ip);
        ip.end();
        sprite = sprites_.insert(sprites_.end(), {kind, fraction, dpr, std::move(image)});
    }
    const QTransform placed = p.transform();
    p.resetTransform();
    p.drawImage(whole / dpr, sprite->image);
    p.setTransform(placed);
}

}  // namespace toolkit::qt
