#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace toolkit::qt {

// Breaks a button caption into lines no wider than `width`: at a space where
// the caption has one, and between characters where a word alone is too wide.
// Spaces at a break are dropped; a leading space is kept.
QStringList WrapCaption(const QString& caption, qreal width, const QFontMetricsF& metrics);

}  // namespace toolkit::qt
