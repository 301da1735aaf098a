// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The standard calls where the C++ library has them, the fallback where not.

#include "format/double_chars.h"

namespace format {

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format form,
                             int precision)
{
#ifdef __cpp_lib_to_chars
    return std::to_chars(first, last, value, form, precision);
#else
    return fallback::toChars(first, last, value, form, precision);
#endif
}

std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
#ifdef __cpp_lib_to_chars
    return std::from_chars(first, last, value);
#else
    return fallback::fromChars(first, last, value);
#endif
}

} // namespace format
