// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fallback also where the standard calls exist, so that the number texts
// can be tested over it natively.

#include "format/double_chars.h"

namespace format {

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format form,
                             int precision)
{
    return fallback::toChars(first, last, value, form, precision);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
    return fallback::fromChars(first, last, value);
}

} // namespace format
