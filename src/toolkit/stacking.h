// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace toolkit {

// Within one container, the graphic item with the larger place in the
// layout lies below the other.
inline bool LiesBelow(int number, int other) { return number > other; }

}  // namespace toolkit
