#include "toolkit/qt/fonts.h"

#include <QApplication>

#include "toolkit/font_size.h"
#include "toolkit/qt/face_warning.h"
#include "toolkit/qt/system_faces.h"

namespace toolkit::qt {

QStringList StandInFaces()
{
    QStringList faces{QStringLiteral("Ume P Gothic"), QStringLiteral("IPAPGothic")};
    for (const QString& face : ProportionalJapaneseFaces())
        if (!faces.contains(face))
            faces << face;
    return faces;
}

void InstallFace(const QString& face, FontSpec defaultFont)
{
    // Fontconfig does not know the requested name and would quietly pick a
    // Latin face, and Japanese glyphs would then come from a fixed-width one.
    if (QFont::substitutes(face).isEmpty())
        QFont::insertSubstitutions(face, StandInFaces());
    WarnIfNoJapaneseFace();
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
