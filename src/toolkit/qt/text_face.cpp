// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/text_face.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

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

// A name of its own for each look a box takes, so that the key of a face is
// that name and the text.
QString NewKeyPrefix()
{
    static qint64 looks = 0;
    return QStringLiteral("hirei-text-face %1 ").arg(++looks);
}

}  // namespace

QPixmap TextFace::face(const QLineEdit& box, const QString& text, const QStyleOptionFrame& panel,
                       const QRect& contents)
{
    const Look look{box.font(), box.size(), contents, static_cast<int>(box.alignment()),
                    static_cast<int>(box.layoutDirection()), static_cast<int>(panel.state), box.palette().cacheKey(),
                    box.devicePixelRatioF()};
    if (keyPrefix_.isEmpty() || !(look == look_)) {
        look_ = look;
        keyPrefix_ = NewKeyPrefix();
        lastFace_ = QPixmap();
    }
    if (!lastFace_.isNull() && text == lastText_)
        return lastFace_;
    lastText_ = text;
    const QString key = keyPrefix_ + text;
    if (!QPixmapCache::find(key, &lastFace_))
        lastFace_ = make(box, text, panel, contents);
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

    const qreal dpr = box.devicePixelRatioF();
    QImage image((QSizeF(box.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter f(&image);
    box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &f, &box);
    PaintSunkenBorder(f, box.rect());
    f.setClipRect(contents);
    f.setPen(box.palette().text().color());
    layout.draw(&f, origin, {}, contents);
    f.end();
    // A face the panel and the border cover to its edges becomes an opaque
    // pixmap, which is copied, where one with an alpha channel is blended
    // pixel by pixel.
    QPixmap face = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(keyPrefix_ + text, face);
    return face;
}

}  // namespace toolkit::qt
