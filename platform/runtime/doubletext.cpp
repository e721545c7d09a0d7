/*
 * Converts doubles to and from their shortest decimal text, either through the C++ library or
 * through printf and strtod. Writing searches for the fewest digits that strtod reads back, then
 * keeps the shorter of the fixed and exponential forms. Reading measures the number's extent
 * itself, then hands exactly that span to strtod.
 */
#include "platform/runtime/doubletext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::to_chars_result Copied(std::string_view Text, char *First, char *Last)
{
    // When the text does not fit, nothing is written and ptr is Last, as to_chars reports
    // overflow.
    if (Last - First < static_cast<std::ptrdiff_t>(Text.size()))
        return {Last, std::errc::value_too_large};
    return {std::copy(Text.begin(), Text.end(), First), std::errc()};
}

// Text from Text's start that is a case-insensitive match of Word.
bool StartsWithWord(std::string_view Text, std::string_view Word)
{
    // Word must be lowercase, since only Text's characters are folded.
    return Text.size() >= Word.size() && std::equal(Word.begin(), Word.end(), Text.begin(), [](char W, char T) {
        return W == std::tolower(static_cast<unsigned char>(T));
    });
}

std::size_t DigitsFrom(std::string_view Text, std::size_t At)
{
    std::size_t End = At;
    while (End < Text.size() && Text[End] >= '0' && Text[End] <= '9')
        ++End;
    return End - At;
}

// How much of Text (after any '-') a decimal number takes:
// DIGITS[.DIGITS] or .DIGITS, then an exponent where one is whole; 0 for none.
std::size_t DecimalLength(std::string_view Text)
{
    std::size_t Length = DigitsFrom(Text, 0);
    std::size_t Digits = Length;
    // For example, "12.e-3x" measures 3 characters of mantissa and then 3 of exponent, giving 6.
    if (Length < Text.size() && Text[Length] == '.') {
        const std::size_t Fraction = DigitsFrom(Text, Length + 1);
        Digits += Fraction;
        Length += 1 + Fraction;
    }
    if (Digits == 0)
        return 0;
    if (Length < Text.size() && (Text[Length] == 'e' || Text[Length] == 'E')) {
        std::size_t Sign = Length + 1;
        if (Sign < Text.size() && (Text[Sign] == '+' || Text[Sign] == '-'))
            ++Sign;
        // An 'e' with no digits after it is not part of the number, so "1e+" measures 1.
        if (const std::size_t Power = DigitsFrom(Text, Sign); Power > 0)
            Length = Sign + Power;
    }
    return Length;
}

} // namespace

std::to_chars_result DoubleToChars(char *First, char *Last, double Value)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(First, Last, Value);
#else
    return DoubleToCharsByPrintf(First, Last, Value);
#endif
}

std::from_chars_result DoubleFromChars(const char *First, const char *Last, double &Value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(First, Last, Value);
#else
    return DoubleFromCharsByStrtod(First, Last, Value);
#endif
}

std::to_chars_result DoubleToCharsByPrintf(char *First, char *Last, double Value)
{
    // signbit keeps the sign of -0.0 and of a negative NaN, which a comparison with zero would
    // lose.
    const std::string_view Sign = std::signbit(Value) ? "-" : "";
    if (std::isnan(Value))
        return Copied(std::string(Sign).append("nan"), First, Last);
    if (std::isinf(Value))
        return Copied(std::string(Sign).append("inf"), First, Last);
    if (Value == 0)
        return Copied(std::string(Sign).append("0"), First, Last);
    // The fewest significant digits that read back as Value, rounded to
    // nearest: "D.DDDDe+X".
    char Scientific[32];
    // Precision counts the digits after the first. The last pass prints 17 significant digits,
    // enough for any double, so Scientific still holds a round-tripping text when the loop ends
    // without a break.
    for (int Precision = 0; Precision < 17; ++Precision) {
        std::snprintf(Scientific, sizeof Scientific, "%.*e", Precision, std::fabs(Value));
        if (std::strtod(Scientific, nullptr) == std::fabs(Value))
            break;
    }
    const std::string_view Text(Scientific);
    const std::size_t E = Text.find('e');
    std::string Digits(Text.substr(0, E));
    Digits.erase(std::remove(Digits.begin(), Digits.end(), '.'), Digits.end());
    // Digits keeps only the significant digits. For example, 1234.5 prints "1.2345e+03", giving
    // "12345" and Exponent 3.
    Digits.erase(Digits.find_last_not_of('0') + 1);
    const int Exponent = std::atoi(Scientific + E + 1);
    const auto Count = static_cast<int>(Digits.size());

    // to_chars's exponent form: at least two digits of exponent.
    std::string Exponential(1, Digits[0]);
    if (Count > 1)
        Exponential.append(".").append(Digits, 1);
    const std::string Power = std::to_string(std::abs(Exponent));
    // An Exponent of -5 gives "e-05", and 123 gives "e+123".
    Exponential.append(Exponent < 0 ? "e-" : "e+").append(Power.size() < 2 ? "0" : "").append(Power);
    std::string Fixed;
    // For example, 0.00123 (Exponent -3) gives "0.", two zeros and then "123", and 12.345
    // (Exponent 1) splits as "12.345"; any other case is a whole number.
    if (Exponent < 0)
        Fixed.append("0.").append(static_cast<std::size_t>(-Exponent - 1), '0').append(Digits);
    else if (Exponent + 1 < Count)
        Fixed.append(Digits, 0, static_cast<std::size_t>(Exponent + 1)).append(".").append(Digits, static_cast<std::size_t>(Exponent + 1));
    else {
        // A whole number of as many characters, given exactly: the text of
        // that length nearest to Value.
        char Whole[320];
        // The largest double has 309 integer digits, which fit in 320 bytes with the terminator.
        std::snprintf(Whole, sizeof Whole, "%.0f", std::fabs(Value));
        Fixed = Whole;
    }
    // The shorter, the fixed form on a tie.
    return Copied(std::string(Sign).append(Fixed.size() <= Exponential.size() ? Fixed : Exponential), First, Last);
}

std::from_chars_result DoubleFromCharsByStrtod(const char *First, const char *Last, double &Value)
{
    const std::string_view All(First, static_cast<std::size_t>(Last - First));
    // Only '-' is taken as a sign. A leading '+' or blank leaves no number and gives
    // invalid_argument, with ptr at First.
    const bool Negative = All.starts_with('-');
    const std::string_view Text = All.substr(Negative ? 1 : 0);
    const char *Start = Text.data();
    std::size_t Length = DecimalLength(Text);
    const bool Decimal = Length > 0;
    if (!Decimal) {
        // infinity, inf, nan, nan(CHARS), in either case.
        if (StartsWithWord(Text, "infinity"))
            Length = 8;
        else if (StartsWithWord(Text, "inf") || StartsWithWord(Text, "nan"))
            Length = 3;
        // nan(...) counts only with a closing ')' and only letters, digits or '_' inside.
        // Otherwise just "nan" is read, so "nan(x y)" ends after its third character.
        if (Length == 3 && StartsWithWord(Text, "nan") && Text.substr(3).starts_with('(')) {
            const std::size_t Close = Text.find(')', 4);
            const bool Plain = Close != std::string_view::npos && std::all_of(Text.begin() + 4, Text.begin() + static_cast<std::ptrdiff_t>(Close), [](char C) {
                return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
            });
            if (Plain)
                Length = Close + 1;
        }
        if (Length == 0)
            return {First, std::errc::invalid_argument};
    }
    // strtod reads a copy that ends at the measured span, so it can read no further than the span
    // measured here.
    std::string Number(Negative ? "-" : "");
    Number.append(Text.substr(0, Length));
    const char *End = Start + Length;
    const double Read = std::strtod(Number.c_str(), nullptr);
    // Digits is the mantissa alone. A nonzero digit there with a zero result is underflow, so
    // "1e-400" gives result_out_of_range while "0e-400" gives 0. Either way ptr ends past the
    // whole number.
    const std::string_view Digits = Text.substr(0, std::min(Length, Text.find_first_of("eE")));
    const bool NonZero = Digits.find_first_of("123456789") != std::string_view::npos;
    // Beyond a double's range either way: too large for one, or so small that
    // it reads as zero; Value is left as it was.
    if (Decimal && (std::isinf(Read) || (Read == 0 && NonZero)))
        return {End, std::errc::result_out_of_range};
    Value = Read;
    return {End, std::errc()};
}
