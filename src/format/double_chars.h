// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// std::to_chars and std::from_chars for doubles. Some C++ libraries (the one
// that comes with emscripten among them) have only the integer overloads;
// there the fallback below stands in, built on the C library's snprintf and
// strtod, which round correctly. toChars and fromChars are defined in
// chars_standard.cpp, or for tests in chars_fallback.cpp, which uses the
// fallback where the standard calls exist too.

#include <charconv>

namespace format {

// std::to_chars(first, last, value, form, precision), for the scientific and
// fixed forms.
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format form,
                             int precision);

// std::from_chars(first, last, value) in the general form.
std::from_chars_result fromChars(const char* first, const char* last, double& value);

namespace fallback {

// The same results as the standard calls above, whatever the C locale:
// the same texts and end pointers, value_too_large when the text does not fit,
// invalid_argument when no number begins the text, and result_out_of_range,
// with the value left as it was, for a number that would round to an
// infinity or, when its digits are not all 0, to 0.
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format form,
                             int precision);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

} // namespace fallback

} // namespace format
