#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "toolkit/layout_rows.h"

namespace toolkit::qt {

// The faces that stand in, best first, where the face the layout names is
// not installed: Ume P Gothic, whose advances are the widths the layout was
// measured in, then IPAPGothic, then the proportional Japanese faces that
// fontconfig offers.
QStringList StandInFaces();

// Registers the stand-ins for `face` and makes `face` at the default size the
// application's font, so text in controls without a font of their own is
// drawn in the same proportional face.
void InstallFace(const QString& face, FontSpec defaultFont);

QFont LayoutFont(const QString& face, FontSpec wanted);

}  // namespace toolkit::qt
