// Feeds arbitrary bytes to the number readers and checks what must hold for
// every text, whatever its content. Also checks that the fallback for the
// floating-point std::to_chars and std::from_chars gives what they give, for
// the text itself, the numbers in it and the double its first bytes make.

#include "format/double_chars.h"
#include "format/number_read.h"
#include "format/number_scan.h"
#include "format/number_text.h"
#include "format/rounding.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

bool same(const format::NumberResult<double>& a, const format::NumberResult<double>& b)
{
    if (a.ok() != b.ok())
        return false;
    return a.ok() ? a.value() == b.value() : a.error() == b.error();
}

// The texts of a value read back as it, to the 15 digits they keep.
void checkTexts(double x)
{
    const std::string plain = format::PlainText(x);
    const format::NumberResult<double> back = format::TextNumber(plain);
    // Only the 15-digit rounding of the very largest doubles lies beyond the range.
    check(back.ok() || std::fabs(x) > 1.797693134862315e308);
    if (!back.ok())
        return;
    check(format::PlainText(back.value()) == plain);

    const std::string signedText = format::SignedText(x);
    check(signedText.front() == (x < 0 ? '-' : ' '));
    const format::NumberResult<double> signedBack = format::TextNumber(signedText);
    check(signedBack.ok() && signedBack.value() == back.value());

    const std::string time = format::TimeText(x);
    check(time.starts_with(signedText) && time.find('.') != std::string::npos);
}

bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void checkReadingFallback(std::string_view text)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    // A failed read must leave the value as it was, and none would write a NaN.
    const double untouched = std::numeric_limits<double>::quiet_NaN();
    double standard = untouched;
    double fallback = untouched;
    const std::from_chars_result expected = std::from_chars(first, last, standard);
    const std::from_chars_result actual = format::fallback::fromChars(first, last, fallback);
    check(actual.ec == expected.ec && actual.ptr == expected.ptr);
    if (expected.ec == std::errc{})
        check(sameDouble(standard, fallback));
    else
        check(std::bit_cast<std::uint64_t>(fallback) == std::bit_cast<std::uint64_t>(untouched));
}

void checkWritingFallback(double x, std::chars_format form, int precision)
{
    // The longest text: a sign, max_exponent10 + 1 digits, the point and the
    // digits after it.
    std::string standard(std::numeric_limits<double>::max_exponent10 + 3 + precision, '\0');
    std::string fallback = standard;
    char* const standardEnd = standard.data() + standard.size();
    char* const fallbackEnd = fallback.data() + fallback.size();
    const std::to_chars_result expected =
        std::to_chars(standard.data(), standardEnd, x, form, precision);
    check(expected.ec == std::errc{});
    const std::to_chars_result actual =
        format::fallback::toChars(fallback.data(), fallbackEnd, x, form, precision);
    check(actual.ec == expected.ec
          && actual.ptr - fallback.data() == expected.ptr - standard.data());
    check(std::equal(standard.data(), expected.ptr, fallback.data()));

    // Just room enough, and one character too little.
    char* const exactEnd = actual.ptr;
    std::fill(fallback.begin(), fallback.end(), '\0');
    const std::to_chars_result exact =
        format::fallback::toChars(fallback.data(), exactEnd, x, form, precision);
    check(exact.ec == std::errc{} && exact.ptr == exactEnd);
    check(std::equal(standard.data(), expected.ptr, fallback.data()));
    const std::to_chars_result cramped =
        format::fallback::toChars(fallback.data(), exactEnd - 1, x, form, precision);
    check(cramped.ec == std::errc::value_too_large && cramped.ptr == exactEnd - 1);
}

void checkWritingFallback(double x, int precision)
{
    for (const std::chars_format form : {std::chars_format::scientific, std::chars_format::fixed})
        checkWritingFallback(x, form, precision);
}

void checkRounding(double x)
{
    const format::NumberResult<std::int32_t> rounded = format::RoundToLong(x);
    check(rounded.ok() == (x >= -2147483648.5 && x < 2147483647.5));
    if (rounded.ok()) {
        const double offset = double(rounded.value()) - x;
        check(std::fabs(offset) <= 0.5);
        check(std::fabs(offset) < 0.5 || rounded.value() % 2 == 0);
    }
    const double floor = format::Floor(x);
    check(floor <= x && std::trunc(floor) == floor && (floor == x || floor + 1 > x));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const format::NumberResult<double> leading = format::LeadingNumber(text);
    check(leading.ok() || leading.error() == format::NumberError::Overflow);

    // Blanks never change what LeadingNumber reads.
    std::string packed;
    for (char c : text) {
        if (!format::isBlank(c))
            packed += c;
    }
    check(same(format::LeadingNumber(packed), leading));

    checkReadingFallback(text);
    checkReadingFallback(packed);
    checkReadingFallback(format::scanNumber(text, format::InnerBlanks::Skip).chars);
    // From the last byte: 0 to 19, the precisions the number texts ask for
    // (15 digits from 0.00001 on).
    const int precision = size > 0 ? data[size - 1] % 20 : 0;
    if (size >= sizeof(double)) {
        double bytes = 0;
        std::memcpy(&bytes, data, sizeof bytes);
        checkWritingFallback(bytes, precision);
    }

    const format::NumberResult<double> whole = format::TextNumber(text);
    if (whole.ok())
        check(leading.ok() && leading.value() == whole.value());
    else if (whole.error() == format::NumberError::Overflow)
        check(!leading.ok());

    if (leading.ok()) {
        check(std::isfinite(leading.value()));
        checkTexts(leading.value());
        checkRounding(leading.value());
        checkWritingFallback(leading.value(), precision);
    }
    return 0;
}
