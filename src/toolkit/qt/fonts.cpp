#include "toolkit/qt/fonts.h"

#include <QApplication>

#include "toolkit/font_size.h"

namespace toolkit::qt {

void InstallFace(const QString& face, FontSpec defaultFont)
{
    // Fontconfig does not know the requested name and would quietly pick a
    // Latin face, and Japanese glyphs would then come from a fixed-width one.
    if (!QFont::substitutes(face).contains(kFallbackFace))
        QFont::insertSubstitution(face, kFallbackFace);
    QApplication::setFont(LayoutFont(face, defaultFont));
}

QFont LayoutFont(const QString& face, FontSpec wanted)
{
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelsOfPoints(wanted.points));
    font.setBold(wanted.bold);
    return font;
}

}  // namespace toolkit::qt
