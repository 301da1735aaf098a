#include "format/number_text.h"

#include "format/double_chars.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace format {
namespace {

constexpr int kSignificantDigits = 15;

// Magnitudes whose 15-digit rounding lies in [1e-5, 1e15) are written as plain
// decimals, all others in exponent form ("1.5E+20", "2.5E-06"). At 1e15 and
// above a plain text would need zeros that are not significant digits; below
// 1e-5 the zeros after the point get hard to count. Everything the window
// shows is 0 or at least 2/75 (0.0266666666666667), so it always reads as a
// plain decimal, which is what a pupil expects to see.
constexpr int kSmallestPlainExponent = -5;

// Room for the longest text either form can give, "0.0000123456789012345"
// and "1.23456789012346e-308" alike.
constexpr std::size_t kBufferSize = 64;

std::string withoutTrailingZeros(std::string_view digits)
{
    if (digits.find('.') != std::string_view::npos) {
        digits.remove_suffix(digits.size() - 1 - digits.find_last_not_of('0'));
        if (digits.ends_with('.'))
            digits.remove_suffix(1);
    }
    return std::string(digits);
}

std::string magnitudeText(double magnitude)
{
    char buffer[kBufferSize];
    char* const bufferEnd = buffer + kBufferSize;
    const char* end = toChars(buffer, bufferEnd, magnitude, std::chars_format::scientific,
                              kSignificantDigits - 1).ptr;
    const std::string_view scientific(buffer, end - buffer);
    const std::size_t exponentMark = scientific.find('e');
    if (exponentMark == std::string_view::npos)
        return std::string(scientific); // "inf" or "nan"

    // The exponent after rounding to 15 digits, so that 999999999999999.5
    // goes to the exponent form together with 1e15.
    const char* exponentText = buffer + exponentMark + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);

    if (exponent >= kSmallestPlainExponent && exponent < kSignificantDigits) {
        end = toChars(buffer, bufferEnd, magnitude, std::chars_format::fixed,
                      kSignificantDigits - 1 - exponent).ptr;
        return withoutTrailingZeros(std::string_view(buffer, end - buffer));
    }
    return withoutTrailingZeros(scientific.substr(0, exponentMark)) + 'E'
        + std::string(scientific.substr(exponentMark + 1));
}

} // namespace

std::string SignedText(double x)
{
    std::string digits = magnitudeText(std::fabs(x));
    if (digits.starts_with("0."))
        digits.erase(0, 1);
    return (x < 0 ? "-" : " ") + digits;
}

std::string SignedText(std::int16_t x)
{
    return (x < 0 ? "-" : " ") + std::to_string(std::abs(int{x}));
}

std::string PlainText(double x)
{
    return (x < 0 ? "-" : "") + magnitudeText(std::fabs(x));
}

std::string TimeText(double minutes)
{
    std::string text = SignedText(minutes);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

} // namespace format
