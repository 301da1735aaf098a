#include "format/number_scan.h"

#include "format/double_chars.h"

#include <algorithm>
#include <system_error>

namespace format {
namespace {

// Exponents are counted up to here and no further: far beyond the range of a
// double, yet nowhere near overflowing the count when the digits are added.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A position in the text. Blanks before the number are always passed over,
// blanks inside it only when they are skipped.
class Reader {
public:
    Reader(std::string_view text, InnerBlanks blanks) : text_(text), blanks_(blanks)
    {
        passBlanks();
    }

    // '\0' at the end of the text: it cannot continue a number either.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void advance()
    {
        ++pos_;
        end_ = pos_;
        if (blanks_ == InnerBlanks::Skip)
            passBlanks();
    }

    std::size_t end() const { return end_; }

private:
    void passBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
    }

    std::string_view text_;
    InnerBlanks blanks_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

} // namespace

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

ScannedNumber scanNumber(std::string_view text, InnerBlanks blanks)
{
    ScannedNumber number;
    Reader reader(text, blanks);

    if (reader.peek() == '+' || reader.peek() == '-') {
        if (reader.peek() == '-')
            number.chars += '-';
        reader.advance();
    }

    std::int64_t integerDigits = 0; // from the first nonzero one
    std::int64_t fractionZeros = 0; // before the first nonzero digit
    bool nonzero = false;
    while (isDigit(reader.peek())) {
        nonzero = nonzero || reader.peek() != '0';
        if (nonzero)
            ++integerDigits;
        number.chars += reader.peek();
        number.hasDigits = true;
        reader.advance();
    }
    if (reader.peek() == '.') {
        number.chars += '.';
        reader.advance();
        while (isDigit(reader.peek())) {
            nonzero = nonzero || reader.peek() != '0';
            if (!nonzero)
                ++fractionZeros;
            number.chars += reader.peek();
            number.hasDigits = true;
            reader.advance();
        }
    }
    if (!number.hasDigits)
        return number;

    // An exponent belongs to the number only once a digit follows the "E" and
    // its sign: "1e" and "1e+" read as 1.
    std::int64_t exponent = 0;
    if (reader.peek() == 'e' || reader.peek() == 'E') {
        Reader exponentReader = reader;
        exponentReader.advance();
        const bool negative = exponentReader.peek() == '-';
        if (negative || exponentReader.peek() == '+')
            exponentReader.advance();
        if (isDigit(exponentReader.peek())) {
            reader = exponentReader;
            number.chars += negative ? "e-" : "e";
            while (isDigit(reader.peek())) {
                exponent = std::min(exponent * 10 + (reader.peek() - '0'), kExponentLimit);
                number.chars += reader.peek();
                reader.advance();
            }
            if (negative)
                exponent = -exponent;
        }
    }

    number.end = reader.end();
    number.order = exponent + (integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1));
    return number;
}

NumberResult<double> toDouble(const ScannedNumber& number)
{
    const char* const first = number.chars.data();
    const char* const last = first + number.chars.size();
    double value = 0;
    const auto [stop, error] = fromChars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        if (number.order >= 0)
            return NumberError::Overflow;
        return number.chars.front() == '-' ? -0.0 : 0.0;
    }
    // The scanner lets through only what from_chars reads whole.
    if (error != std::errc{} || stop != last)
        return NumberError::NotANumber;
    return value;
}

} // namespace format
