// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace toolkit {

// A check box is only its box, this many pixels square: its caption would
// lie beyond it and is never seen.
inline constexpr int kCheckBoxSize = 17;

}  // namespace toolkit
