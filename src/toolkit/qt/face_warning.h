// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace toolkit::qt {

// Where fontconfig offers no face that writes Japanese, every caption would
// be drawn as empty boxes: says once on standard error which packages bring
// one. The program goes on all the same.
void WarnIfNoJapaneseFace();

}  // namespace toolkit::qt
