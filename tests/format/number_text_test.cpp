/*
 * Checks number formatting, number reading and rounding against tables of exact expected results.
 * QtTest runs a slot's _data function first, then the slot once for each row, and QFETCH picks
 * columns by name. Results that can fail pass through COMPARE_RESULT, which folds value and error
 * into an Outcome and compares doubles with ==. The locale test changes state of the whole
 * process, so a scoped CommaLocale object sets the comma and puts the previous locales back.
 */
#include "format/number_read.h"
#include "format/number_text.h"
#include "format/rounding.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

using format::NumberError;
using format::NumberResult;

// Folds success and the two errors into one table column, so a row can expect any of them.
enum class Outcome { Value, Overflow, NotANumber };
// Lets Outcome be a test column. The macro specialises a Qt template, so it has to stand at global
// scope, after the enum.
Q_DECLARE_METATYPE(Outcome)

namespace {

// Borrows the bytes, so the array must outlive the view. The size is passed along, so no
// terminator is searched for.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// 17 significant digits tell any two doubles apart: 0.1 + 0.2 shows as 0.30000000000000004, where
// 15 digits would show 0.3.
QString exact(double x)
{
    return QString::number(x, 'g', 17);
}

// The value counts only for Outcome::Value; error rows may hold any filler. Converting to double
// loses nothing for the 32-bit results of RoundToLong. Since == treats 0 and -0 as equal, rows
// expecting 0 accept either sign.
template <typename T>
bool matches(const NumberResult<T>& result, Outcome outcome, double value)
{
    switch (outcome) {
    case Outcome::Value:
        return result.ok() && double(result.value()) == value;
    case Outcome::Overflow:
        return !result.ok() && result.error() == NumberError::Overflow;
    case Outcome::NotANumber:
        return !result.ok() && result.error() == NumberError::NotANumber;
    }
    // Reached only if outcome holds none of the enumerators.
    return false;
}

QString describe(Outcome outcome, double value)
{
    switch (outcome) {
    case Outcome::Value:
        return QStringLiteral("value %1").arg(exact(value));
    case Outcome::Overflow:
        return QStringLiteral("overflow");
    case Outcome::NotANumber:
        return QStringLiteral("not a number");
    }
    return {};
}

// Returns an empty string on a match, which COMPARE_RESULT takes as a pass, and otherwise the
// failure message.
template <typename T>
QString mismatch(const NumberResult<T>& result, Outcome outcome, double value)
{
    if (matches(result, outcome, value))
        return {};
    // Any error other than Overflow is reported as "not a number".
    Outcome actual = Outcome::Value;
    if (!result.ok())
        actual = result.error() == NumberError::Overflow ? Outcome::Overflow : Outcome::NotANumber;
    // value() is read only when the result is ok; describe ignores the 0.0 passed for an error.
    return QStringLiteral("got %1, expected %2")
        .arg(describe(actual, result.ok() ? double(result.value()) : 0.0), describe(outcome, value));
}

// Compares doubles exactly, where QCOMPARE would let two nearby ones pass.
#define COMPARE_RESULT(result, outcome, value)                                  \
    do {                                                                        \
        const QString problem = mismatch((result), (outcome), (value));         \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                       \
    } while (false)

QString shown(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QByteArray repeated(const char* piece, int count)
{
    return QByteArray(piece).repeated(count);
}

// A decimal comma for C++ streams, and for C if some installed locale has one.
class CommaPoint : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character is the number 3, not a digit: groups of three, so a stream would write 1234.5
    // as 1.234,5. Text that took its format from the locale would show both marks.
    std::string do_grouping() const override { return "\3"; }
};

// Puts the comma in force for its lifetime. Both locales are global to the process, so nothing
// else may depend on them meanwhile.
class CommaLocale {
public:
    CommaLocale()
        : previousCpp_(std::locale::global(std::locale(std::locale::classic(), new CommaPoint)))
        , previousC_(std::setlocale(LC_ALL, nullptr))
    {
        // setlocale returns null for a locale that is not installed, and the loop tries the next
        // name. Comparing with a std::string compares the characters, not the pointers.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point == std::string(","))
                return;
        }
        // No name gave a comma, but one may have been accepted with another decimal point, so the
        // C locale is put back.
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    ~CommaLocale()
    {
        // The C++ locale goes first: setting a named one also sets the C locale, which would undo
        // the next line if the two were swapped.
        std::locale::global(previousCpp_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    // A copy would restore the locales a second time, possibly while the first object still needs
    // the comma.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Reads the current C locale, so it tells whether the constructor found a comma only while a
    // CommaLocale is alive.
    static bool cHasComma() { return std::localeconv()->decimal_point == std::string(","); }

private:
    std::locale previousCpp_;
    // A copy, because later setlocale calls may overwrite the string that setlocale returned.
    std::string previousC_;
};

} // namespace

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    // The three text slots share one table, and each fetches only its own column, so a new row
    // tests all three formats.
    void signedText_data() { textTable(); }
    void signedText();
    void plainText_data() { textTable(); }
    void plainText();
    void timeText_data() { textTable(); }
    void timeText();
    void signedTextInt16_data();
    void signedTextInt16();

    void timeTextsOfEveryTenth();

    void leadingNumber_data();
    void leadingNumber();
    void textNumber_data();
    void textNumber();
    void roundToLong_data();
    void roundToLong();
    void floor_data();
    void floor();

    void pointIgnoresLocale_data();
    void pointIgnoresLocale();

private:
    // Kept out of the slots section, or QtTest would run it as a test.
    void textTable();
};

// For 0.5 the formats give " .5", "0.5" and " .5"; for 5 they give " 5", "5" and " 5.0". The
// signed text has a blank in place of a plus and no zero before the point, the plain text keeps
// that zero, and the time text is the signed text with ".0" added if it has no point.
void NumberTextTest::textTable()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QString>("timeText");

    const double max = std::numeric_limits<double>::max();
    const double tiniest = std::numeric_limits<double>::denorm_min();

    QTest::newRow("0") << 0.0 << " 0" << "0" << " 0.0";
    // Negative zero gets no minus sign.
    QTest::newRow("-0") << -0.0 << " 0" << "0" << " 0.0";
    QTest::newRow("5") << 5.0 << " 5" << "5" << " 5.0";
    QTest::newRow("5.2") << 5.2 << " 5.2" << "5.2" << " 5.2";
    QTest::newRow("0.5") << 0.5 << " .5" << "0.5" << " .5";
    QTest::newRow("60") << 60.0 << " 60" << "60" << " 60.0";
    QTest::newRow("100 keeps its zeros") << 100.0 << " 100" << "100" << " 100.0";
    QTest::newRow("-0.25") << -0.25 << "-.25" << "-0.25" << "-.25";
    QTest::newRow("-1234.5") << -1234.5 << "-1234.5" << "-1234.5" << "-1234.5";
    QTest::newRow("0.05") << 0.05 << " .05" << "0.05" << " .05";
    QTest::newRow("2/3") << 2.0 / 3 << " .666666666666667" << "0.666666666666667"
                         << " .666666666666667";
    QTest::newRow("-2/3") << -2.0 / 3 << "-.666666666666667" << "-0.666666666666667"
                          << "-.666666666666667";
    // The sum is 0.30000000000000004; rounding to 15 digits drops the tail.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << " .3" << "0.3" << " .3";
    QTest::newRow("76/75") << 7.6 * 2 / 15 << " 1.01333333333333" << "1.01333333333333"
                           << " 1.01333333333333";
    // Rounding to 15 digits carries through all the nines to 1, so the time text needs its ".0".
    QTest::newRow("rounds up to 1") << 0.9999999999999999 << " 1" << "1" << " 1.0";
    QTest::newRow("2/75 stays plain") << 0.2 * 2 / 15 << " .0266666666666667"
                                      << "0.0266666666666667" << " .0266666666666667";
    QTest::newRow("1e-5 stays plain") << 1e-5 << " .00001" << "0.00001" << " .00001";
    // The form is chosen by the rounded value: this one is below 1e-5, but its 15-digit rounding
    // is 1e-5, which is written plainly. The next row stays below after rounding and takes the
    // exponent form.
    QTest::newRow("rounds up to 1e-5") << 9.999999999999999e-6 << " .00001" << "0.00001"
                                       << " .00001";
    QTest::newRow("below 1e-5") << 9.9999e-6 << " 9.9999E-06" << "9.9999E-06" << " 9.9999E-06";
    // The ".0" goes at the very end, even behind an exponent. -1.5E+20 further down has a point
    // already and gets none.
    QTest::newRow("-1e-6") << -1e-6 << "-1E-06" << "-1E-06" << "-1E-06.0";
    QTest::newRow("15 digits") << 123456789012345.0 << " 123456789012345" << "123456789012345"
                               << " 123456789012345.0";
    QTest::newRow("rounds down to 15 digits") << 999999999999999.4 << " 999999999999999"
                                              << "999999999999999" << " 999999999999999.0";
    // The upper limit also applies after rounding: .4 in the row above rounds down to 15 nines and
    // stays plain, while .5 rounds up to 1e15 and takes the exponent form.
    QTest::newRow("rounds up to 1e15") << 999999999999999.5 << " 1E+15" << "1E+15" << " 1E+15.0";
    QTest::newRow("-1.5e20") << -1.5e20 << "-1.5E+20" << "-1.5E+20" << "-1.5E+20";
    // The 15-digit rounding lies above the largest double, so this text would not read back as a
    // finite value.
    QTest::newRow("largest double") << max << " 1.79769313486232E+308" << "1.79769313486232E+308"
                                    << " 1.79769313486232E+308";
    QTest::newRow("smallest double") << tiniest << " 4.94065645841247E-324"
                                     << "4.94065645841247E-324" << " 4.94065645841247E-324";
}

void NumberTextTest::signedText()
{
    // The variable's name must equal the column's name, and its type the column's type.
    QFETCH(double, value);
    QFETCH(QString, signedText);
    QCOMPARE(shown(format::SignedText(value)), signedText);
}

void NumberTextTest::plainText()
{
    QFETCH(double, value);
    QFETCH(QString, plainText);
    QCOMPARE(shown(format::PlainText(value)), plainText);
}

void NumberTextTest::timeText()
{
    QFETCH(double, value);
    QFETCH(QString, timeText);
    QCOMPARE(shown(format::TimeText(value)), timeText);
}

// The casts matter, as QtTest rejects a row value whose type differs from its column's. -32768 has
// no positive counterpart in 16 bits, so it catches a negation done in that type.
void NumberTextTest::signedTextInt16_data()
{
    QTest::addColumn<std::int16_t>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << std::int16_t(0) << " 0";
    QTest::newRow("12") << std::int16_t(12) << " 12";
    QTest::newRow("-7") << std::int16_t(-7) << "-7";
    QTest::newRow("largest") << std::int16_t(32767) << " 32767";
    QTest::newRow("smallest") << std::int16_t(-32768) << "-32768";
}

void NumberTextTest::signedTextInt16()
{
    QFETCH(std::int16_t, value);
    QFETCH(QString, text);
    QCOMPARE(shown(format::SignedText(value)), text);
    // The distance labels are written from 16-bit integers and from doubles alike.
    QCOMPARE(shown(format::SignedText(double(value))), text);
}

// Every tenth of a minute from 0 to 60, which the runs' time values are: the
// time text has one decimal and reads back as the value, both as the
// difference labels read it and as the manual runs' test against 60 does.
void NumberTextTest::timeTextsOfEveryTenth()
{
    for (int tenths = 0; tenths <= 600; ++tenths) {
        // One division from an integer gives the double nearest to each tenth; adding 0.1
        // repeatedly would drift away from it.
        const double value = tenths / 10.0;
        // Only zero keeps a digit before the point when below 1. So 7 tenths give " .7", 120 give
        // " 12.0" and 123 give " 12.3".
        const QString expected = tenths == 0
            ? QStringLiteral(" 0.0")
            : QStringLiteral(" %1.%2").arg(tenths >= 10 ? QString::number(tenths / 10) : QString())
                  .arg(tenths % 10);
        const std::string text = format::TimeText(value);
        QCOMPARE(shown(text), expected);
        // A failed check leaves the function, so the loop ends at the first wrong tenth.
        COMPARE_RESULT(format::TextNumber(text), Outcome::Value, value);
        COMPARE_RESULT(format::LeadingNumber(text), Outcome::Value, value);
    }
}

// LeadingNumber reads the longest number at the start of the text and ignores what follows. Blanks
// are skipped wherever they stand, text without a number gives 0, and overflow is the only error
// expected here.
void NumberTextTest::leadingNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<double>("value");

    // The parameter types turn 20 into a double and a literal into a QByteArray, as the columns
    // require.
    const auto value = [](const char* name, const QByteArray& text, double x) {
        QTest::newRow(name) << text << Outcome::Value << x;
    };
    const auto overflow = [](const char* name, const QByteArray& text) {
        QTest::newRow(name) << text << Outcome::Overflow << 0.0;
    };

    value("20", "20", 20);
    value("01", "01", 1);
    value("time text", " 5.0", 5);
    value("bare fraction", " .2", 0.2);
    value("empty", "", 0);
    value("only blanks", " \t\n", 0);
    value("letters", "abc", 0);
    value("unit after digits", "12ms", 12);
    value("negative", "-5", -5);
    value("plus", "+5", 5);
    value("exponent", "1e3", 1000);
    value("capital exponent with sign", "2.5E-3", 0.0025);
    value("point without fraction", "5.", 5);
    value("point before exponent", "5.e2", 500);
    value("blank between digits", "1 5", 15);
    // Without its blanks this is -12.5e+1, hence -125.
    value("blanks everywhere", "\t- 1 2\n. 5 e + 1 ", -125);
    value("blanks around the point", "1 . 5", 1.5);
    // A carriage return is not a blank, unlike space, tab and newline, so it ends the number.
    value("carriage return stops", "1\r5", 1);
    value("no sign twice", "--5", 0);
    value("lone point", ".", 0);
    value("lone sign", "-", 0);
    value("no mantissa", ".e5", 0);
    // An exponent without digits is left out and the number before it still counts.
    value("exponent without digits", "1e", 1);
    value("exponent sign without digits", "1e+", 1);
    value("exponent then letter", "1ex", 1);
    value("second point stops", "1.2.3", 1.2);
    value("point in exponent stops", "1e3.5", 1000);
    value("comma stops", "1,5", 1);
    value("hexadecimal prefix stops", "0x10", 0);
    value("no infinity", "inf", 0);
    value("no NaN", "nan", 0);
    value("full-width digits", "１２", 0);
    value("ideographic space", "\u3000" "12", 0);
    value("largest double", "1.7976931348623157e308", std::numeric_limits<double>::max());
    value("smallest double", "4.9e-324", std::numeric_limits<double>::denorm_min());
    // Too small a value becomes 0 and is no error, unlike too large a one.
    value("underflow", "1e-400", 0);
    value("negative underflow", "-1e-400", 0);
    value("huge negative exponent", "1e-99999999999999", 0);
    value("zero with huge exponent", "0e99999999999", 0);
    // This exponent does not fit in 64 bits, yet zero digits make the value 0 whatever the
    // exponent.
    value("zero with huger exponent", "0e99999999999999999999999999", 0);
    overflow("1e400", "1e400");
    overflow("-1e400", "-1e400");
    // Overflow starts where rounding to the nearest double would pass the largest one: ...3158e308
    // would still round down to it, ...3159e308 does not.
    overflow("just above the largest double", "1.7976931348623159e308");
    overflow("huge exponent", "1e99999999999999999999");
    // Digits and exponent count together: 1e400 times 1e-50 is 1e350, still too large.
    overflow("many digits, small exponent", "1" + repeated("0", 400) + "e-50");

    value("million blanks first", repeated(" ", 1000000) + "7", 7);
    value("million zeros before the point", repeated("0", 1000000) + "1.5", 1.5);
    // The 1 stands at decimal place 1000001, so the exponent brings it back to exactly 1.
    value("million zeros after the point", "0." + repeated("0", 1000000) + "1e1000001", 1);
    value("million zeros in the exponent", "1e" + repeated("0", 1000000) + "5", 1e5);
    value("digits and blanks, million times", "1" + repeated("0 ", 1000000) + "e-1000000", 1);
    overflow("million digits", repeated("9", 1000000));
    // The value is 0.999... with a million nines, whose nearest double is 1.
    value("million digits scaled down", repeated("9", 1000000) + "e-1000000", 1);
}

void NumberTextTest::leadingNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(Outcome, outcome);
    QFETCH(double, value);
    COMPARE_RESULT(format::LeadingNumber(view(text)), outcome, value);
}

// TextNumber accepts a text only if all of it is one number, with blanks allowed at the ends
// alone. What LeadingNumber reads as 0 or cuts short is NotANumber here.
void NumberTextTest::textNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<double>("value");

    const auto value = [](const char* name, const QByteArray& text, double x) {
        QTest::newRow(name) << text << Outcome::Value << x;
    };
    const auto failure = [](const char* name, const QByteArray& text, Outcome outcome) {
        QTest::newRow(name) << text << outcome << 0.0;
    };

    value("bare fraction", " .2", 0.2);
    value("time text of 0", " 0.0", 0);
    value("time text of 60", " 60.0", 60);
    value("point without fraction", "5.", 5);
    value("blanks both sides", "\t 5.2 \n", 5.2);
    value("negative", "-.25", -0.25);
    value("plus", "+2", 2);
    value("exponent", "1E+3", 1000);
    value("negative exponent", "-1.5e-3", -0.0015);
    value("exponent form of a text", " 1.5E+20", 1.5e20);
    value("underflow", "1e-400", 0);
    value("million zeros", repeated("0", 1000000) + "3", 3);

    const Outcome nan = Outcome::NotANumber;
    failure("empty", "", nan);
    failure("only blanks", "  \t", nan);
    failure("letters", "abc", nan);
    // LeadingNumber reads this same text as 15.
    failure("blank inside", "1 5", nan);
    failure("blank after sign", "- 5", nan);
    failure("blanks around the point", "1 . 5", nan);
    failure("two points", "1.2.3", nan);
    failure("lone point", ".", nan);
    failure("lone sign", "-", nan);
    failure("sign twice", "--5", nan);
    failure("exponent without digits", "1e", nan);
    failure("exponent sign without digits", "1e-", nan);
    failure("no mantissa", ".e5", nan);
    failure("unit after digits", "12ms", nan);
    failure("letter before digits", "x5", nan);
    failure("comma", "1,5", nan);
    failure("carriage return", "5\r", nan);
    failure("hexadecimal", "0x10", nan);
    failure("infinity", "inf", nan);
    failure("NaN", "nan", nan);
    // The form of the text decides before its range: the trailing letter makes this NotANumber,
    // although 1e400 alone overflows.
    failure("overflow with a tail", "1e400x", nan);
    failure("1e400", "1e400", Outcome::Overflow);
    failure("-1e400", " -1e400 ", Outcome::Overflow);
    failure("huge exponent", "1e99999999999999999999", Outcome::Overflow);
}

void NumberTextTest::textNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(Outcome, outcome);
    QFETCH(double, value);
    COMPARE_RESULT(format::TextNumber(view(text)), outcome, value);
}

// Halves go to the even neighbour, and the 32-bit range applies to the rounded value, not to x.
void NumberTextTest::roundToLong_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<double>("value");

    const double infinity = std::numeric_limits<double>::infinity();
    const auto value = [](const char* name, double x, double n) {
        QTest::newRow(name) << x << Outcome::Value << n;
    };
    const auto overflow = [](const char* name, double x) {
        QTest::newRow(name) << x << Outcome::Overflow << 0.0;
    };

    value("20", 20, 20);
    value("1.5 up to even", 1.5, 2);
    value("2.5 down to even", 2.5, 2);
    value("3.5 up to even", 3.5, 4);
    value("-2.5 to even", -2.5, -2);
    value("-1.5 to even", -1.5, -2);
    value("-0.5 to 0", -0.5, 0);
    // Adding 0.5 to this double gives exactly 1, so rounding by floor(x + 0.5) would wrongly yield
    // 1.
    value("just below a half", 0.49999999999999994, 0);
    value("just above a half", 2.5000000000000004, 3);
    value("12345.6", 12345.6, 12346);
    value("tiny", 1e-300, 0);
    // The tie goes to the even -2147483648, which is still in range.
    value("lowest half", -2147483648.5, -2147483648.0);
    value("lowest", -2147483648.0, -2147483648.0);
    value("largest", 2147483647.0, 2147483647);
    value("just below the largest half", std::nextafter(2147483647.5, 0.0), 2147483647);
    value("2147483646.5 to even", 2147483646.5, 2147483646);
    // The tie goes to the even 2147483648, one beyond the range. The limits are therefore uneven:
    // the lowest half is accepted, the largest is not.
    overflow("largest half", 2147483647.5);
    overflow("just below the lowest half", std::nextafter(-2147483648.5, -infinity));
    overflow("speed 3000000000", 3e9);
    overflow("-3000000000", -3e9);
    overflow("infinity", infinity);
    overflow("-infinity", -infinity);
    // NaN counts as Overflow here; NotANumber is for texts.
    overflow("NaN", std::numeric_limits<double>::quiet_NaN());
}

void NumberTextTest::roundToLong()
{
    QFETCH(double, x);
    QFETCH(Outcome, outcome);
    QFETCH(double, value);
    COMPARE_RESULT(format::RoundToLong(x), outcome, value);
}

void NumberTextTest::floor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("floor");

    QTest::newRow("2.39") << 2.39 << 2.0;
    // Cutting off the fraction would give 0; Floor goes down.
    QTest::newRow("-0.5") << -0.5 << -1.0;
    QTest::newRow("whole") << 5.0 << 5.0;
    QTest::newRow("negative whole") << -5.0 << -5.0;
    QTest::newRow("tiny negative") << -1e-300 << -1.0;
    // The result is a double and is not held to the 32-bit range.
    QTest::newRow("beyond 32 bits") << 1e300 << 1e300;
    // In decimal arithmetic this is exactly 35. A double just below that would floor to 34, so the
    // order of the operations matters.
    QTest::newRow("step 362, just above 35") << (378.1 - 362) * 6 / 2.76 << 35.0;
    QTest::newRow("step 355, just above 50") << (378.1 - 355) * 6 / 2.76 << 50.0;
}

void NumberTextTest::floor()
{
    QFETCH(double, x);
    QFETCH(double, floor);
    const double actual = format::Floor(x);
    // Compared with ==, since QCOMPARE would let a nearby value pass.
    QVERIFY2(actual == floor, qPrintable(exact(actual)));
}

// With separate rows, a system without a suitable C locale skips only the second one. CommaLocale
// tries to set both locales either way; the flag only says whether the C one must be proved.
void NumberTextTest::pointIgnoresLocale_data()
{
    QTest::addColumn<bool>("cLocale");

    QTest::newRow("C++ locale") << false;
    QTest::newRow("C locale") << true;
}

void NumberTextTest::pointIgnoresLocale()
{
    QFETCH(bool, cLocale);
    // Has to come before the stream, which takes the global locale when it is constructed. Its
    // destructor also runs when a check or QSKIP leaves the function early.
    const CommaLocale comma;

    // Make sure the comma is really in force where this row says it is.
    std::ostringstream stream;
    stream << 5.2;
    QCOMPARE(shown(stream.str()), "5,2");
    if (cLocale) {
        if (!CommaLocale::cHasComma())
            QSKIP("no installed C locale has a decimal comma (see `locale -a`)");
        // snprintf takes its decimal point from the C locale, so it proves the comma there as the
        // stream does for C++.
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 5.2);
        QCOMPARE(QString(printed), "5,2");
    }

    QCOMPARE(shown(format::SignedText(5.2)), " 5.2");
    QCOMPARE(shown(format::PlainText(-1234.5)), "-1234.5");
    QCOMPARE(shown(format::TimeText(0.2)), " .2");
    QCOMPARE(shown(format::SignedText(1.5e20)), " 1.5E+20");
    COMPARE_RESULT(format::LeadingNumber("5.2"), Outcome::Value, 5.2);
    // Even with a comma locale in force the comma ends the number, giving 5 and not 5.2.
    COMPARE_RESULT(format::LeadingNumber("5,2"), Outcome::Value, 5);
    COMPARE_RESULT(format::TextNumber(" 5.2"), Outcome::Value, 5.2);
    COMPARE_RESULT(format::TextNumber("5,2"), Outcome::NotANumber, 0);
}

// Creates no application object, which these tests do not need. On Unix, QCoreApplication would
// also set the C locale from the environment.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "number_text_test.moc"
