/*
 * Both readers scan first and convert after; they differ in how they treat inner blanks and
 * leftover text.
 */
#include "format/number_read.h"

#include "format/number_scan.h"

#include <algorithm>

namespace format {

NumberResult<double> LeadingNumber(std::string_view text)
{
    const ScannedNumber number = scanNumber(text, InnerBlanks::Skip);
    if (!number.hasDigits)
        return 0.0;
    return toDouble(number);
}

NumberResult<double> TextNumber(std::string_view text)
{
    const ScannedNumber number = scanNumber(text, InnerBlanks::Stop);
    // all_of is true for an empty rest, so "15" passes, while "1 5" ends at 1 and fails on the 5.
    if (!number.hasDigits || !std::all_of(text.begin() + number.end, text.end(), isBlank))
        return NumberError::NotANumber;
    return toDouble(number);
}

} // namespace format
