// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>

#include <vector>

class QWidget;

namespace toolkit::qt {

class GraphicItem;

// The places of one widget that changed since it was last painted,
// gathered, those close together joined, and handed to Qt's repaint manager
// once per event pass, when events are next processed.
// A step moves a line by setting its coordinates one at a time: of an item
// that moves, only the place before its first change and the place it has
// come to at the hand-over are repainted, not the places it passed through.
//
// The changes of every widget of a window are handed over together, by the
// window's own, and painted at once: Qt delivers the repaint request that
// update() posts only in its next pass, and the step's wait may sleep before it.
class Damage : public QObject {
    Q_OBJECT

public:
    // The widget's own, made on first use.
    static Damage* of(QWidget* host);

    void add(const QRect& r);
    // The item has left `from`; where it ends up is asked at the hand-over.
    void moved(GraphicItem* item, const QRect& from);

protected:
    void customEvent(QEvent* event) override;

private:
    explicit Damage(QWidget* host);

    void post();
    void settleMoved();

    QWidget* host_;
    std::vector<QRect> rects_;
    std::vector<GraphicItem*> moved_;
    bool posted_ = false;
    // The window's own: whose changes the hand-over gives to Qt.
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
// pass over their bands: merged into a region one by one, each rectangle
// makes Qt cut and join all the bands it holds so far again.
QRegion UnionOf(const std::vector<QRect>& rects);

}  // namespace toolkit::qt
