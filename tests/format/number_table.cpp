// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the number texts, and the double conversions beneath them, for a
// table of values, one result a line, so that two builds can be compared line
// by line: the native one over the standard calls and the emscripten one over
// the fallback. Only exact arithmetic makes the values, so that both builds
// start from the same doubles.

#include "format/double_chars.h"
#include "format/number_read.h"
#include "format/number_text.h"
#include "format/rounding.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// By hand: emscripten's C++ library has no std::bit_cast either.
std::uint64_t bitsOf(double x)
{
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, &x, sizeof x);
    return pattern;
}

double fromBits(std::uint64_t pattern)
{
    double x = 0;
    std::memcpy(&x, &pattern, sizeof x);
    return x;
}

std::string bits(double x)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, bitsOf(x));
    return text;
}

std::string outcome(const format::NumberResult<double>& result)
{
    if (result.ok())
        return bits(result.value());
    return result.error() == format::NumberError::Overflow ? "overflow" : "not a number";
}

// In words: the numbers behind std::errc differ between C libraries.
const char* errorName(std::errc error)
{
    if (error == std::errc{})
        return "done";
    if (error == std::errc::invalid_argument)
        return "invalid";
    if (error == std::errc::result_out_of_range)
        return "out-of-range";
    if (error == std::errc::value_too_large)
        return "too-large";
    return "other";
}

// Texts of a million characters are shown by their length and start.
std::string shown(std::string_view text)
{
    if (text.size() <= 60)
        return "[" + std::string(text) + "]";
    return std::to_string(text.size()) + " characters [" + std::string(text.substr(0, 20)) + "...]";
}

void printReadings(std::string_view text)
{
    double value = 0;
    const char* const first = text.data();
    const std::from_chars_result read = format::fromChars(first, first + text.size(), value);
    std::printf("%s fromChars %s %td %s, LeadingNumber %s, TextNumber %s\n", shown(text).c_str(),
                errorName(read.ec), read.ptr - first,
                read.ec == std::errc{} ? bits(value).c_str() : "-",
                outcome(format::LeadingNumber(text)).c_str(),
                outcome(format::TextNumber(text)).c_str());
}

// Both forms at every precision up to 19, the most the number texts ask for,
// each text read back.
void printChars(double x)
{
    for (const std::chars_format form : {std::chars_format::scientific, std::chars_format::fixed}) {
        for (int precision = 0; precision <= 19; ++precision) {
            // A sign, max_exponent10 + 1 digits, the point and the digits after it.
            std::string text(std::numeric_limits<double>::max_exponent10 + 3 + precision, '\0');
            const std::to_chars_result written =
                format::toChars(text.data(), text.data() + text.size(), x, form, precision);
            text.resize(written.ptr - text.data());
            std::printf("%s %s %d %s ", bits(x).c_str(),
                        form == std::chars_format::fixed ? "fixed" : "scientific", precision,
                        errorName(written.ec));
            printReadings(text);
        }
    }
    std::printf("%s SignedText [%s] PlainText [%s] TimeText [%s]\n", bits(x).c_str(),
                format::SignedText(x).c_str(), format::PlainText(x).c_str(),
                format::TimeText(x).c_str());
}

std::vector<double> values()
{
    std::vector<double> list = {
        0.0,
        -0.0,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        0.1 + 0.2,
        2.0 / 3,
    };
    // What the runs show: the time value of each step, and the differences
    // worked out from it.
    for (int i = 378; i >= 102; --i) {
        const double t = format::Floor((378.1 - i) * 6 / 2.76) / 10;
        list.insert(list.end(), {t, t * 2 / 15, format::Floor(t * 2 / 1.5) / 10});
    }
    // Exact halves, quarters and eighths: ties at many precisions.
    for (int k = -16; k <= 160; ++k)
        list.push_back(k / 8.0);
    // Powers of ten and their neighbours, where the exponent of a text changes.
    for (double up = 1, down = 1; up < 1e30; up *= 10, down /= 10) {
        for (const double x : {up, down}) {
            list.insert(list.end(), {x, std::nextafter(x, 0.0),
                                     std::nextafter(x, std::numeric_limits<double>::infinity())});
        }
    }
    // Doubles of every kind, from bit patterns that both builds draw alike.
    std::mt19937_64 patterns;
    for (int n = 0; n < 1000; ++n)
        list.push_back(fromBits(patterns()));
    return list;
}

std::vector<std::string> texts()
{
    return {
        "", "abc", "20", "01", " 5.0", " .2", "12ms", "-5", "+5", "1e3", "1 5", "1e", "1e+", "5.",
        ".e5", ".", "-", "--5", "0x10", "-0x1p3", "inf", "-infinity", "nan", "nan(7)", "1e400",
        "-1e400", "1e-400", "-1e-400", "0e99999999999", "1e99999999999999999999",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
        "2.2250738585072011e-308", "1e-310", "4.9e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "00000.000e-99999999999999999999",
        "1" + std::string(400, '0') + "e-50",
        std::string(1000000, '9'),
        std::string(1000000, '9') + "e-1000000",
        "0." + std::string(1000000, '0') + "1e1000001",
    };
}

} // namespace

int main()
{
    for (const std::string& text : texts())
        printReadings(text);
    for (const double x : values())
        printChars(x);
}
