// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class QLineEdit;
class QPainter;
class QStyleOptionFrame;

namespace toolkit::qt {

// What an unfocused text box shows: the style's panel, the sunken
// border, and the text at the place and in the way QLineEdit draws it (a
// text layout of its own drawn at the origin QLineEdit works out). The
// faces are kept under their look and their text, so a text shown again
// (the times and distances of every run) is one copy, where QLineEdit
// measures and draws its text again on every paint.
class TextFace {
public:
    // The box showing `text`, its top left at the box's. A null pixmap when
    // the text is wider than the box: then QLineEdit scrolls it, and paints it itself.
    QPixmap face(const QLineEdit& box, const QString& text, const QStyleOptionFrame& panel, const QRect& contents);

private:
    // Everything but the text that the face depends on.
    struct Look {
        QFont font;
        QSize size;
        QRect contents;
        int alignment, direction, state;
        qint64 palette;
        qreal dpr;
        bool operator==(const Look&) const = default;
    };
    QPixmap make(const QLineEdit& box, const QString& text, const QStyleOptionFrame& panel, const QRect& contents);

    Look look_{};
    qint64 lookNumber_ = 0;  // names look_ among the faces kept; 0 before the first
    QImage drawn_;           // where make() draws
    // The face last asked for: a step asks for it again as it paints it.
    QString lastText_;
    QPixmap lastFace_;
};

}  // namespace toolkit::qt
