// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader says of a run where it stops and where it ends: what
// the window shows a pupil then, in words.

#include <string>

namespace run {

enum class Movers { Bicycle, Two };
enum class Moment { Stop, End };

// "5分　自転車 1km　徒歩 0.3km　２人の差 0.7km　次を押すと進みます": the time,
// each mover's distance to a tenth of a km, the difference where its guide is
// shown (two movers only), and what comes next.
std::string SpokenText(double minutes, Movers movers, bool differenceShown, Moment moment);

}  // namespace run
