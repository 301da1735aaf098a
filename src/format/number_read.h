#pragma once

#include "format/number_result.h"

#include <string_view>

namespace format {

// The number a text begins with. Spaces, tabs and line feeds are skipped
// everywhere ("1 5" is 15), reading stops at the first character that cannot
// continue the number, and a text that begins with no number gives 0.
// Fails only with NumberError::Overflow, for a number beyond the range of a double.
NumberResult<double> LeadingNumber(std::string_view text);

// The text as one whole number, with spaces, tabs and line feeds allowed only
// before and after it. NumberError::NotANumber for any other text,
// NumberError::Overflow beyond the range of a double.
NumberResult<double> TextNumber(std::string_view text);

} // namespace format
