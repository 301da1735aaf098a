// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>

#include <vector>

class QWidget;

namespace toolkit::qt {

// The places of one widget that changed since it was last told to repaint.
// A step moves a control by setting its coordinates one at a time, and each
// setting changes the old and the new place; they are gathered here, the
// overlapping ones joined, and handed to the widget as a few rectangles when
// events are next processed, before the window repaints.
class Damage : public QObject {
    Q_OBJECT

public:
    // The widget's own, made on first use.
    static Damage* of(QWidget* host);

    void add(const QRect& r);

protected:
    void customEvent(QEvent* event) override;

private:
    explicit Damage(QWidget* host);

    QWidget* host_;
    std::vector<QRect> rects_;
};

}  // namespace toolkit::qt
