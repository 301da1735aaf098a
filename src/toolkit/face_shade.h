// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/colour.h"

namespace toolkit {

// The lighter shade of a button's face for the inner edge of its raised
// border: the face's brightness up by 15 %, and where that passes full
// brightness, the face paler instead.
Rgb InnerLightOf(Rgb face);

}  // namespace toolkit
