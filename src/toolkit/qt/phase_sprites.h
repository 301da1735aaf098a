#pragma once

#include <QPixmapCache>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace toolkit::qt {

// Small drawings that are dear to draw and drawn again and again at a few
// positions: each is drawn once for every fraction of a device pixel it
// stands at, kept in Qt's pixmap cache, and copied from then on. Moved by
// whole device pixels, a drawing gives the same pixels, so the copy is what
// drawing it would give; one the cache has dropped is drawn again.
class PhaseSprites {
public:
    // Paints onto p what `paint` draws within `area` (logical coordinates,
    // as it would draw onto p directly). `kind` tells apart the drawings
    // that share this cache.
    void draw(QPainter& p, const QRectF& area, std::uint64_t kind, const std::function<void(QPainter&)>& paint);

private:
    struct Sprite {
        std::uint64_t kind;
        QPointF fraction;
        qreal dpr;
        QPixmapCache::Key key;
    };
    std::vector<Sprite> sprites_;
};

}  // namespace toolkit::qt
