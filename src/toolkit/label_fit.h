// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace toolkit {

// How far a label's caption is narrowed, 1 for not at all: the boxes are
// sized to the captions in the face the layout names, and a wider stand-in
// face is narrowed to fit rather than cut off.
inline double LabelNarrowing(double naturalWidth, double boxWidth)
{
    return naturalWidth > boxWidth ? boxWidth / naturalWidth : 1;
}

}  // namespace toolkit
