// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/face_warning.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace toolkit::qt {

namespace {

bool AnyJapaneseFace()
{
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    // A pattern that cannot be made counts as a face found, so this failure raises no warning; a
    // null list further down counts as none, and does.
    if (!wanted)
        return true;
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(nullptr, wanted, family);
    const bool any = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(family);
    FcPatternDestroy(wanted);
    return any;
}

}  // namespace

void WarnIfNoJapaneseFace()
{
    static bool checked = false;
    if (checked)
        return;
    // Set before the search, so each later call returns without asking fontconfig again, whatever
    // the first one found.
    checked = true;
    if (!AnyJapaneseFace())
        std::fputs("hirei: no Japanese font is installed, so the captions show as empty boxes; "
                   "Debian's fonts-horai-umefont or fonts-ipafont-gothic provides one\n",
                   stderr);
}

}  // namespace toolkit::qt
