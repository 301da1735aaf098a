/*
 * Reads the speed text leniently, rounds it and clamps instead of failing, so every text gives a
 * delay.
 */
#include "run/delay.h"

#include <cmath>
#include <limits>

#include "format/number_read.h"
#include "format/number_scan.h"
#include "format/rounding.h"

namespace run {

std::int32_t DelayOf(std::string_view speedText)
{
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const auto number = format::LeadingNumber(speedText);
    if (!number) {
        // A failed result carries no value, so the sign comes from a second scan: "-1e999" gives
        // kMin, "1e999" gives kMax.
        const bool negative = format::scanNumber(speedText, format::InnerBlanks::Skip).chars.starts_with('-');
        return negative ? kMin : kMax;
    }
    if (const auto ms = format::RoundToLong(number.value()))
        return ms.value();
    // The value is a finite double here, so its own sign picks the end: 3e9 gives kMax.
    return number.value() < 0 ? kMin : kMax;
}

}  // namespace run
