// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/double_chars.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace format {

namespace fallback {
namespace {

// snprintf and strtod take their decimal point from the C locale, which the
// program may have set from the environment (Qt does); the standard calls
// always use ".". This puts the "C" locale in force for the calling thread.
class ClassicNumbers {
public:
    ClassicNumbers() : previous_(uselocale(classic())) {}
    ~ClassicNumbers() { uselocale(previous_); }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    static locale_t classic()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return c;
    }

    locale_t previous_;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNonzeroDigit(char c)
{
    return c >= '1' && c <= '9';
}

bool isExponentMark(char c)
{
    return c == 'e' || c == 'E';
}

// The characters that can follow the optional "-" in a text that from_chars
// reads: digits, the point, and the first letters of "inf", "infinity" and
// "nan". strtod reads more: blanks and "+" in front.
bool canBeginNumber(char c)
{
    return isDigit(c) || c == '.' || std::string_view("iInN").find(c) != std::string_view::npos;
}

} // namespace

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format form,
                             int precision)
{
    assert(form == std::chars_format::scientific || form == std::chars_format::fixed);
    const char* const conversion = form == std::chars_format::fixed ? "%.*f" : "%.*e";
    const ClassicNumbers classic;
    // Written aside first: snprintf ends the text with a '\0', which
    // to_chars does not, and the caller's buffer need not have room for it.
    // Most texts fit in a few dozen characters, written in one call.
    char small[64];
    const int length = std::snprintf(small, sizeof small, conversion, precision, value);
    if (length < 0 || length > last - first)
        return {last, std::errc::value_too_large};
    if (static_cast<std::size_t>(length) < sizeof small)
        return {std::copy(small, small + length, first), std::errc{}};
    std::string text(length, '\0');
    std::snprintf(text.data(), text.size() + 1, conversion, precision, value);
    return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
    const char* const body = first != last && *first == '-' ? first + 1 : first;
    if (body == last || !canBeginNumber(*body))
        return {first, std::errc::invalid_argument};

    // from_chars reads "0x1p3" as 0 followed by other characters; strtod
    // would read it as hexadecimal.
    const bool hexadecimal =
        last - body >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    // strtod needs a '\0' at the end.
    const std::string text(first, hexadecimal ? body + 1 : last);
    char* stop = nullptr;
    double read = 0;
    {
        const ClassicNumbers classic;
        read = std::strtod(text.c_str(), &stop);
    }
    if (stop == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* const end = first + (stop - text.c_str());

    // Not told by strtod's ERANGE, which C libraries set differently for the
    // subnormal numbers that from_chars gives as values.
    if (isDigit(*body) || *body == '.') {
        const char* const mantissaEnd = std::find_if(body, end, isExponentMark);
        const bool overflow = std::isinf(read);
        const bool underflow = read == 0 && std::any_of(body, mantissaEnd, isNonzeroDigit);
        if (overflow || underflow)
            return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
}

} // namespace fallback

} // namespace format
