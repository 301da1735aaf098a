// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace toolkit::qt {

class GraphicItem;

// The places of one widget that changed since it was last painted,
// gathered, those close together joined, and painted once per event pass,
// when events are next processed.
// A step moves a line by setting its coordinates one at a time: of an item
// that moves, only the place before its first change and the place it has
// come to at the hand-over are repainted, not the places it passed through.
//
// The changes of every widget of a window are handed over together, to the
// window's own. Where no other control lies over them, they are painted
// straight into the window's backing store with one painter, each
// widget's part by the painter its widget gave, and only those places are
// shown on the screen: Qt's own repaint would send each widget a paint event
// of its own and work out again which children cover what, about as much
// work as painting the places themselves. Elsewhere (a control over a
// change, a window not on the screen) Qt repaints them.
class Damage : public QObject {
    Q_OBJECT

public:
    // Paints the widget's own content in a rectangle of it, in its own
    // coordinates, over what lies beneath it; the painter is not clipped.
    using AreaPainter = std::function<void(QPainter&, const QRect&)>;

    // The widget's own, made on first use.
    static Damage* of(QWidget* host);

    void add(const QRect& r);
    // The item has left `from`; where it ends up is asked at the hand-over.
    void moved(GraphicItem* item, const QRect& from);
    // With it, the widget's changes may be painted straight into the
    // window's backing store, and so may those of the widgets it holds.
    void paintAreasWith(AreaPainter paint) { paint_ = std::move(paint); }

    // While a sink is given, each pass that paints straight into a backing
    // store adds the rectangles it painted there (in the window, they may
    // overlap), for measurements; null stops it.
    static void recordDirectPaints(std::vector<std::vector<QRect>>* sink);
    // While on, each such pass fills every changed place with the window's
    // background instead of painting what lies there: what a step's places
    // cost with nothing drawn in them, for measurements.
    static void fillPlainlyForMeasurement(bool on);

protected:
    void customEvent(QEvent* event) override;

private:
    explicit Damage(QWidget* host);

    void post();
    void settleMoved();
    // The window's part: paints every widget's changes; false where Qt must.
    bool paintDirectly(const std::vector<QPointer<Damage>>& changed);

    QWidget* host_;
    AreaPainter paint_;
    std::vector<QRect> rects_;
    std::vector<GraphicItem*> moved_;
    bool posted_ = false;
    // The window's own: whose changes the hand-over paints.
    std::vector<QPointer<Damage>> waiting_;
};

// Rectangles that lie inside `region` and together cover it, fewer than the
// region's own: QRegion cuts a guide that crosses other changes into a piece
// per band, and each piece a widget paints costs a clip of its own. A piece
// is carried on into the bands below while each of them holds its width;
// the result may overlap, which suits a paint that fills each rectangle
// afresh before it draws into it.
std::vector<QRect> PaintRects(const QRegion& region);

// The union of rectangles that may overlap, as QRegion holds it, made in one
// pass over their bands: merged into a region one by one, a step's dozen
// cost Qt about 35,000 instructions.
QRegion UnionOf(const std::vector<QRect>& rects);

}  // namespace toolkit::qt
