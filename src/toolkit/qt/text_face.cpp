// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/text_face.h"

#include <QCache>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QWindow>

#include <utility>

#include "toolkit/qt/bevel.h"

namespace toolkit::qt {

namespace {

// QLineEdit's own margins between its contents rectangle and its text line.
constexpr int kVerticalMargin = 1;
constexpr int kHorizontalMargin = 2;

// QLineEdit shows these characters as spaces.
QString Displayed(QString text)
{
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar::ObjectReplacementCharacter)
            c = QChar(0x20);
    }
    return text;
}

// The faces of every box, under the number of the box's look and the text,
// the least recently shown dropped first. Qt's pixmap cache would want a
// key string built per text, which costs more than the look-up itself. The
// faces may take as many bytes as that cache would give them.
using FaceKey = std::pair<qint64, QString>;
QCache<FaceKey, QPixmap>& Faces()
{
    static QCache<FaceKey, QPixmap> faces(qint64{QPixmapCache::cacheLimit()} * 1024);
    return faces;
}

qint64 Bytes(const QPixmap& face) { return qint64{face.width()} * face.height() * face.depth() / 8; }

// What QWidget::devicePixelRatioF() gives, without its look for the screen,
// which costs more than the rest of a face found again.
qreal PixelRatio(const QWidget& box)
{
    const QWindow* window = box.window()->windowHandle();
    return window ? window->devicePixelRatio() : box.devicePixelRatioF();
}

qint64 NewLookNumber()
{
    static qint64 looks = 0;
    return ++looks;
}

}  // namespace

QPixmap TextFace::face(const QLineEdit& box, const QString& text, const QStyleOptionFrame& panel,
                       const QRect& contents)
{
    const Look look{box.font(), box.size(), contents, static_cast<int>(box.alignment()),
                    static_cast<int>(box.layoutDirection()), static_cast<int>(panel.state), box.palette().cacheKey(),
                    PixelRatio(box)};
    if (lookNumber_ == 0 || !(look == look_)) {
        look_ = look;
        lookNumber_ = NewLookNumber();
        lastFace_ = QPixmap();
    }
    if (!lastFace_.isNull() && text == lastText_)
        return lastFace_;
    lastText_ = text;
    FaceKey key{lookNumber_, text};
    if (const QPixmap* kept = Faces().object(key)) {
        lastFace_ = *kept;
    } else {
        lastFace_ = make(box, text, panel, contents);
        if (!lastFace_.isNull())
            Faces().insert(std::move(key), new QPixmap(lastFace_), Bytes(lastFace_));
    }
    return lastFace_;
}

QPixmap TextFace::make(const QLineEdit& box, const QString& text, const QStyleOptionFrame& panel,
                       const QRect& contents)
{
    // The text line as QLineEdit lays it out, and where it puts it.
    QTextLayout layout(Displayed(text), box.font());
    QTextOption option = layout.textOption();
    option.setTextDirection(box.layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const QFontMetrics fm(box.font());
    const int lineHeight = std::max(fm.boundingRect(text).height(), fm.height());
    const Qt::Alignment align = QStyle::visualAlignment(box.layoutDirection(), box.alignment());
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    if (align & Qt::AlignBottom)
        top = contents.y() + contents.height() - lineHeight - kVerticalMargin;
    else if (align & Qt::AlignTop)
        top = contents.y() + kVerticalMargin;
    const QRect lineRect(contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, lineHeight);
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    if (widthUsed > lineRect.width())
        return {};
    int scroll = 0;
    if (align & Qt::AlignRight)
        scroll = widthUsed - lineRect.width() + 1;
    else if (align & Qt::AlignHCenter)
        scroll = (widthUsed - lineRect.width()) / 2;
    const QPoint origin = lineRect.topLeft() - QPoint(scroll, qRound(line.ascent()) - fm.ascent());

    // Drawn in an image of the box's that is kept, with the paint engine it
    // keeps (about 2 KB, and dearer to set up than the face to draw), and
    // copied out without it.
    const qreal dpr = box.devicePixelRatioF();
    const QSize size = (QSizeF(box.size()) * dpr).toSize();
    if (drawn_.size() != size || drawn_.devicePixelRatio() != dpr) {
        drawn_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        drawn_.setDevicePixelRatio(dpr);
    }
    drawn_.fill(Qt::transparent);
    QPainter f(&drawn_);
    box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &f, &box);
    PaintSunkenBorder(f, box.rect());
    f.setClipRect(contents);
    f.setPen(box.palette().text().color());
    layout.draw(&f, origin, {}, contents);
    f.end();
    // A face the panel and the border cover to its edges becomes an opaque
    // pixmap, which is copied, where one with an alpha channel is blended
    // pixel by pixel.
    return QPixmap::fromImage(drawn_.copy());
}

}  // namespace toolkit::qt
