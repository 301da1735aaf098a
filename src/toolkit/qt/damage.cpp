// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/damage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

#include <utility>

#include "toolkit/qt/form_widget.h"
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

void Damage::post()
{
    if (posted_)
        return;
    posted_ = true;
    Damage* window = of(host_->window());
    if (window->waiting_.empty())
        QCoreApplication::postEvent(window, new QEvent(kHandOver));
    window->waiting_.emplace_back(this);
}

void Damage::moved(GraphicItem* item, const QRect& from)
{
    post();
    moved_.push_back(item);
    add(from);
}

void Damage::add(const QRect& r)
{
    if (r.isEmpty())
        return;
    post();
    // Join it with a rectangle where the two together cover at most twice
    // as much as the two apart, and a thousand pixels: a control moved by a
    // pixel, a guide's end and the dot beside it. Every rectangle costs Qt's
    // repaint manager region work, the widget a clip and a pass over its
    // items and X a request of its own, where some pixels more cost less.
    for (QRect& held : rects_) {
        const QRect joined = held | r;
        if (Area(joined) <= (Area(held) + Area(r)) * 2 + 1024) {
            held = joined;
            return;
        }
    }
    rects_.push_back(r);
}

void Damage::settleMoved()
{
    for (GraphicItem* item : std::exchange(moved_, {}))
        add(item->settle());
}

void Damage::customEvent(QEvent* event)
{
    if (event->type() != kHandOver)
        return;
    const std::vector<QPointer<Damage>> changed = std::exchange(waiting_, {});
    for (const QPointer<Damage>& d : changed) {
        if (d)
            d->settleMoved();
    }
    for (const QPointer<Damage>& d : changed) {
        if (!d)
            continue;
        if (!d->rects_.empty())
            d->host_->update(UnionOf(d->rects_).translated(LayoutOrigin(d->host_)));
        d->rects_.clear();
        d->posted_ = false;
    }
    // What QWidget::repaint() does for one widget, for all of them in one pass.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(host_, &request);
}

QRegion UnionOf(const std::vector<QRect>& rects)
{
    // Band by band, top to bottom: the rows where the set of rectangles
    // that cross them stays the same.
    std::vector<int> edges;
    for (const QRect& r : rects) {
        if (!r.isEmpty()) {
            edges.push_back(r.top());
            edges.push_back(r.bottom() + 1);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<QRect> out;
    std::vector<std::pair<int, int>> spans, above;  // left, right + 1
    int aboveEnds = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e], end = edges[e + 1];
        spans.clear();
        for (const QRect& r : rects) {
            if (!r.isEmpty() && r.top() <= top && r.bottom() + 1 >= end)
                spans.emplace_back(r.left(), r.right() + 1);
        }
        std::sort(spans.begin(), spans.end());
        std::size_t kept = 0;
        for (const auto& span : spans) {
            if (kept > 0 && span.first <= spans[kept - 1].second)
                spans[kept - 1].second = std::max(spans[kept - 1].second, span.second);
            else
                spans[kept++] = span;
        }
        spans.resize(kept);
        if (!spans.empty() && aboveEnds == top && spans == above) {
            // The band above goes on down.
            for (std::size_t k = out.size() - spans.size(); k < out.size(); ++k)
                out[k].setBottom(end - 1);
        } else {
            for (const auto& [left, right] : spans)
                out.emplace_back(QPoint(left, top), QPoint(right - 1, end - 1));
            above = spans;
        }
        aboveEnds = end;
    }
    QRegion region;
    region.setRects(out.data(), static_cast<int>(out.size()));
    return region;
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
