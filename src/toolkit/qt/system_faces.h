// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace toolkit::qt {

// The proportional faces for Japanese that fontconfig offers, best first,
// as it orders them for a Gothic (sans-serif) face in Japanese text.
QStringList ProportionalJapaneseFaces();

}  // namespace toolkit::qt
