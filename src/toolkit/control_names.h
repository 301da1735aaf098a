// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How both toolkits file the controls of a window: under their names, the
// elements of a control array with their index, "Line3(1)". A name the
// layout does not have is a fault of the program, which ends there.

#include <string>
#include <string_view>

namespace toolkit {

std::string ControlKey(std::string_view name, int index = -1);

// Writes which control was asked for to stderr and ends the program.
[[noreturn]] void NoSuchControl(std::string_view key);

// The control filed under the name (and index) in a map of one kind.
template <class Map>
auto& FindControl(Map& map, std::string_view name, int index = -1)
{
    const std::string key = ControlKey(name, index);
    const auto it = map.find(key);
    if (it == map.end())
        NoSuchControl(key);
    return it->second;
}

}  // namespace toolkit
