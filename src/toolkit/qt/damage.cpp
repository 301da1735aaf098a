// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/damage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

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
    // Posted at the normal priority, it is handed over before the window's
    // repaint request, which Qt posts at a low one.
    if (rects_.empty() && moved_.empty())
        QCoreApplication::postEvent(this, new QEvent(kHandOver));
}

void Damage::moved(GraphicItem* item, const QRect& from)
{
    add(from);
    post();
    moved_.push_back(item);
}

void Damage::add(const QRect& r)
{
    if (r.isEmpty())
        return;
    post();
    // Join it with a rectangle it overlaps where the two together cover no
    // more pixels than the two apart: a control moved by a pixel.
    for (QRect& held : rects_) {
        const QRect joined = held | r;
        if (Area(joined) <= Area(held) + Area(r)) {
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
    for (const QRect& r : std::exchange(rects_, {}))
        host_->update(r);
}

}  // namespace toolkit::qt
