#pragma once

#include "format/number_result.h"

#include <cstdint>

namespace format {

// The nearest 32-bit integer, an exact half going to the even neighbour.
// NumberError::Overflow for NaN and for x outside [-2147483648.5, 2147483647.5).
NumberResult<std::int32_t> RoundToLong(double x);

// The largest whole number not above x.
double Floor(double x);

} // namespace format
