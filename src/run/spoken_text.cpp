// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/spoken_text.h"

#include "format/number_text.h"
#include "format/rounding.h"

namespace run {

namespace {

// To the nearest tenth, as one reads it off the graph: the walker's third
// of a km at 5 minutes is 0.3, and two thirds 0.7.
std::string Km(double km) { return format::PlainText(format::Floor(km * 10 + 0.5) / 10) + "km"; }

}  // namespace

std::string SpokenText(double minutes, Movers movers, bool differenceShown, Moment moment)
{
    std::string text = format::PlainText(minutes) + "分　自転車 " + Km(minutes * 12 / 60);
    if (movers == Movers::Two) {
        text += "　徒歩 " + Km(minutes * 4 / 60);
        if (differenceShown)
            text += "　２人の差 " + Km(minutes * 8 / 60);
    }
    text += moment == Moment::Stop ? "　次を押すと進みます" : "　終わり";
    return text;
}

}  // namespace run
