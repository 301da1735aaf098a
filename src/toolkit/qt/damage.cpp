// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/damage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

#include "toolkit/qt/graphic_item.h"

namespace toolkit::qt {

namespace {

const QEvent::Type kHandOver = static_cast<QEvent::Type>(QEvent::registerEventType());

qint64 Area(const QRect& r) { return qint64{r.width()} * r.height(); }

}  // namespace

Damage* Damage::of(QWidget* host)
{
    if (auto* damage = host->findChild<Damage*>(QString(), Qt::FindDirectChildrenOnly))
        return damage;
    return new Damage(host);
}

Damage::Damage(QWidget* host) : QObject(host), host_(host) {}

void Damage::post(const QRect& first)
{
    // Posted at the normal priority, it is handed over before the window's
    // repaint request, which Qt posts at a low one. The request must be
    // pending already: Qt delivers the events posted while it delivers
    // others only in its next pass, which may come a step later.
    if (rects_.empty() && moved_.empty()) {
        QCoreApplication::postEvent(this, new QEvent(kHandOver));
        host_->update(first);
    }
}

void Damage::moved(GraphicItem* item, const QRect& from)
{
    post(from.isEmpty() ? item->area() : from);
    moved_.push_back(item);
    add(from);
}

void Damage::add(const QRect& r)
{
    if (r.isEmpty())
        return;
    post(r);
    // Join it with a rectangle where the two together cover not much more
    // than the two apart: a control moved by a pixel, a guide's end and the
    // dot beside it. Every rectangle costs Qt a merge into the region, the
    // paint a clip and a pass over the items, and X a request of its own;
    // a few hundred pixels more cost less (callgrind: 292 k instructions a
    // step joined only without waste, 278 k joined so).
    for (QRect& held : rects_) {
        const QRect joined = held | r;
        if (Area(joined) <= (Area(held) + Area(r)) * 3 / 2 + 256) {
            held = joined;
            return;
        }
    }
    rects_.push_back(r);
}

void Damage::customEvent(QEvent* event)
{
    if (event->type() != kHandOver)
        return;
    for (GraphicItem* item : std::exchange(moved_, {}))
        add(item->settle());
    QRegion changed;
    for (const QRect& r : rects_)
        changed += r;
    rects_.clear();
    host_->update(changed);
}

std::vector<QRect> PaintRects(const QRegion& region)
{
    // QRegion's rectangles come in bands, top to bottom, each band's left to
    // right; the rectangles of one band share their top and their bottom.
    const QRect* const begin = region.begin();
    const QRect* const end = region.end();
    std::vector<QRect> out;
    std::vector<bool> taken(static_cast<std::size_t>(end - begin), false);
    for (const QRect* r = begin; r != end; ++r) {
        if (taken[static_cast<std::size_t>(r - begin)])
            continue;
        QRect piece = *r;
        const QRect* band = r;
        while (true) {
            // The next band, if it starts on the row below this piece.
            const QRect* next = band;
            while (next != end && next->top() == band->top())
                ++next;
            if (next == end || next->top() != piece.bottom() + 1)
                break;
            const QRect* holder = nullptr;
            for (const QRect* n = next; n != end && n->top() == next->top(); ++n) {
                if (n->left() <= piece.left() && n->right() >= piece.right()) {
                    holder = n;
                    break;
                }
            }
            if (!holder)
                break;
            piece.setBottom(holder->bottom());
            if (holder->left() == piece.left() && holder->right() == piece.right())
                taken[static_cast<std::size_t>(holder - begin)] = true;
            band = next;
        }
        out.push_back(piece);
    }
    return out;
}

}  // namespace toolkit::qt
