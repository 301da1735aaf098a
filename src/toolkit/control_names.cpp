// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/control_names.h"

#include <cstdio>
#include <cstdlib>

namespace toolkit {

std::string ControlKey(std::string_view name, int index)
{
    std::string key(name);
    // Index 0 is a real array element: "Line3" with 0 gives "Line3(0)", and only a negative index
    // leaves the name bare.
    if (index >= 0)
        key += "(" + std::to_string(index) + ")";
    return key;
}

void NoSuchControl(std::string_view key)
{
    // A string_view need not end in a null character, so its length is passed as the int that %.*s
    // takes.
    std::fprintf(stderr, "hirei: the window has no control named %.*s\n", static_cast<int>(key.size()), key.data());
    std::abort();
}

}  // namespace toolkit
