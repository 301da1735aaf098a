// Feeds arbitrary bytes to the number readers and checks what must hold for
// every text, whatever its content.

#include "format/number_read.h"
#include "format/number_scan.h"
#include "format/number_text.h"
#include "format/rounding.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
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

    const format::NumberResult<double> whole = format::TextNumber(text);
    if (whole.ok())
        check(leading.ok() && leading.value() == whole.value());
    else if (whole.error() == format::NumberError::Overflow)
        check(!leading.ok());

    if (leading.ok()) {
        check(std::isfinite(leading.value()));
        checkTexts(leading.value());
        checkRounding(leading.value());
    }
    return 0;
}
