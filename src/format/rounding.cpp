#include "format/rounding.h"

#include <cmath>

namespace format {

NumberResult<std::int32_t> RoundToLong(double x)
{
    // Written so that NaN fails the test too.
    if (!(x >= -2147483648.5 && x < 2147483647.5))
        return NumberError::Overflow;

    // Rounded by hand rather than with std::nearbyint, which would follow
    // whatever rounding mode the floating-point environment is in.
    const double below = std::floor(x);
    const double fraction = x - below; // exact
    double nearest = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        nearest += 1.0;
    return static_cast<std::int32_t>(nearest);
}

double Floor(double x)
{
    return std::floor(x);
}

} // namespace format
