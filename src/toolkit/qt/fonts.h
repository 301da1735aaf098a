#pragma once

#include <QFont>
#include <QString>

#include "toolkit/layout_rows.h"

namespace toolkit::qt {

// The proportional Japanese Gothic face that stands in where the face the
// layout asks for is not installed.
inline const QString kFallbackFace = QStringLiteral("IPAPGothic");

// Registers the fallback for `face` and makes `face` at the default size the
// application's font, so text in controls without a font of their own is
// drawn in the same proportional face.
void InstallFace(const QString& face, FontSpec defaultFont);

QFont LayoutFont(const QString& face, FontSpec wanted);

}  // namespace toolkit::qt
