// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/page_facts.h"

#include <emscripten/emscripten.h>
#include <malloc.h>

namespace toolkit::web {

namespace {
std::function<Facts()>& Source()
{
    static std::function<Facts()> facts;
    return facts;
}
}  // namespace

void ShowFacts(std::function<Facts()> facts) { Source() = std::move(facts); }

}  // namespace toolkit::web

// Called by the page's script whenever its tests ask: it only reads. Fact 4
// is the bytes the program holds of its memory.
extern "C" EMSCRIPTEN_KEEPALIVE int hirei_fact(int which)
{
    if (which == 4)
        return static_cast<int>(mallinfo().uordblks);
    const auto& source = toolkit::web::Source();
    if (!source)
        return 0;
    const toolkit::web::Facts facts = source();
    switch (which) {
    case 0: return facts.i;
    case 1: return facts.nextFlag;
    case 2: return facts.depth;
    default: return facts.runBytes;
    }
}
