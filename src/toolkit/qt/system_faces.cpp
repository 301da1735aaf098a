// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/system_faces.h"

#include <fontconfig/fontconfig.h>

namespace toolkit::qt {

namespace {

const FcChar8* Chars(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

bool WritesJapanese(FcPattern* font)
{
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, Chars("ja")) == FcLangEqual;
}

// Fontconfig leaves the spacing out for a proportional face; a dual-width
// face (Latin at half the width of every ideograph) is not one.
bool Proportional(FcPattern* font)
{
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

}  // namespace

QStringList ProportionalJapaneseFaces()
{
    QStringList faces;
    FcPattern* wanted = FcNameParse(Chars("sans-serif:lang=ja"));
    if (!wanted)
        return faces;
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, wanted, FcFalse, nullptr, &result);
    for (int k = 0; sorted && k < sorted->nfont; ++k) {
        FcPattern* font = sorted->fonts[k];
        FcChar8* family = nullptr;
        if (!WritesJapanese(font) || !Proportional(font) ||
            FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
        if (!faces.contains(name))
            faces << name;
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(wanted);
    return faces;
}

}  // namespace toolkit::qt
