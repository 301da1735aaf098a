#pragma once

#include <cstdint>
#include <string>

namespace format {

// Decimal texts of numbers as the window shows them; the point is always ".".
// Doubles keep at most 15 significant digits, without trailing zeros.

// " 5", " .5", "-.25": a space or "-" in front, no "0" before the point.
std::string SignedText(double x);
std::string SignedText(std::int16_t x);

// "5", "0.5", "-0.25": "-" or nothing in front.
std::string PlainText(double x);

// SignedText with ".0" added when it has no point: " 5.0", " .2".
std::string TimeText(double minutes);

} // namespace format
