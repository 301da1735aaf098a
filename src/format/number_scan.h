#pragma once

#include "format/number_result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace format {

// Space, tab and line feed: the characters that the number readers pass over.
bool isBlank(char c);

enum class InnerBlanks {
    Skip, // "1 5" reads as 15
    Stop, // "1 5" reads as 1
};

// The number at the start of a text, after any blanks there: an optional sign,
// digits with an optional point and fraction, an optional exponent. chars holds
// it in the form std::from_chars reads whole: without blanks and without "+".
struct ScannedNumber {
    std::string chars;
    std::size_t end = 0;    // just past the last character of the text that belongs to it
    bool hasDigits = false; // false when the text does not begin with a number
    // Power of ten of the first nonzero digit, exponent included: tells an
    // overflow from an underflow when the value is out of range.
    std::int64_t order = 0;
};

ScannedNumber scanNumber(std::string_view text, InnerBlanks blanks);

// The double nearest to a scanned number that has digits. Beyond the range of
// a double it is an overflow; too small to be told from 0 it is 0.
NumberResult<double> toDouble(const ScannedNumber& number);

} // namespace format
