/*
 * Checks TSoftExtended bit for bit against long double, compiled only where long double has the
 * x87 layout and skipped elsewhere. FromNative and ToNative move the 64-bit significand and the
 * 16-bit sign and exponent between the two; CompareAll runs each operation on a pair both ways and
 * hands the results to a TComparison, which counts checks, reports the first ten mismatches and
 * fails on destruction if any occurred. Operands come from random pairs over the usual exponents
 * and the whole range, from a grid of edge cases, and from conversions of doubles and integers.
 */
#include "platform/runtime/softextended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The software type against the hardware it stands in for: where long double
// is the x87 format, every operation must give the very bits the x87 gives.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

namespace {

// The x87 significand's explicit integer bit, set in normal numbers and clear in zero and
// denormals.
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

TSoftExtended FromNative(long double Value)
{
    std::uint64_t Significand = 0;
    std::uint16_t SignAndExponent = 0;
    // The x87 value holds the significand in bytes 0–7 and the sign and exponent in bytes 8–9; any
    // padding after them is ignored.
    std::memcpy(&Significand, &Value, 8);
    std::memcpy(&SignAndExponent, reinterpret_cast<const unsigned char *>(&Value) + 8, 2);
    return TSoftExtended::FromBits(SignAndExponent, Significand);
}

long double ToNative(TSoftExtended Value)
{
    long double Native = 0;
    const std::uint64_t Significand = Value.Significand();
    const std::uint16_t SignAndExponent = Value.SignAndExponent();
    std::memcpy(&Native, &Significand, 8);
    std::memcpy(reinterpret_cast<unsigned char *>(&Native) + 8, &SignAndExponent, 2);
    return Native;
}

std::string Hex(TSoftExtended Value)
{
    std::ostringstream Out;
    // Four hex digits of sign and exponent, a colon, then sixteen of significand: one is
    // 3fff:8000000000000000.
    Out << std::hex << std::setfill('0') << std::setw(4) << Value.SignAndExponent() << ':' << std::setw(16) << Value.Significand();
    return Out.str();
}

// Tallies the disagreements of one run and shows the first few.
class TComparison {
public:
    // The verdict comes once, when the comparison leaves scope at the end of the test, with the
    // count of checks.
    ~TComparison() { EXPECT_EQ(FMismatches, 0) << "of " << FChecks << " checks"; }

    void Bits(const char *Operation, TSoftExtended A, TSoftExtended B, TSoftExtended Soft, long double Native)
    {
        const TSoftExtended Expected = FromNative(Native);
        // Comparing fields rather than values lets NaNs with the same bits match and tells +0 from
        // -0.
        Check(Soft.SignAndExponent() == Expected.SignAndExponent() && Soft.Significand() == Expected.Significand(), Operation, A, B,
            [&] { return Hex(Soft) + " instead of " + Hex(Expected); });
    }

    template <typename TValue> void Same(const char *Operation, TSoftExtended A, TSoftExtended B, TValue Soft, TValue Native)
    {
        // memcmp compares raw bytes, so equal NaNs match and -0.0 differs from 0.0; the text of
        // the difference is built only on a mismatch.
        Check(std::memcmp(&Soft, &Native, sizeof Soft) == 0, Operation, A, B,
            [&] { return std::to_string(Soft) + " instead of " + std::to_string(Native); });
    }

private:
    template <typename TDescribe>
    void Check(bool Agrees, const char *Operation, TSoftExtended A, TSoftExtended B, TDescribe Difference)
    {
        ++FChecks;
        if (Agrees)
            return;
        if (++FMismatches <= 10)
            ADD_FAILURE() << Operation << " of " << Hex(A) << " and " << Hex(B) << ": " << Difference();
    }

    long FChecks = 0;
    long FMismatches = 0;
};

// Every operation of the type on A and B, against the x87.
void CompareAll(TComparison &Comparison, TSoftExtended A, TSoftExtended B)
{
    const long double X = ToNative(A), Y = ToNative(B);
    Comparison.Bits("sum", A, B, A + B, X + Y);
    Comparison.Bits("difference", A, B, A - B, X - Y);
    Comparison.Bits("product", A, B, A * B, X * Y);
    Comparison.Bits("quotient", A, B, A / B, X / Y);
    Comparison.Bits("square root", A, B, Sqrt(A), std::sqrt(X));
    Comparison.Same("conversion to double", A, B, static_cast<double>(A), static_cast<double>(X));
    // Only magnitudes below 2⁶³ reach llrint, where its result fits int64; NaN fails the test too,
    // so it is never rounded here.
    if (std::fabs(X) < 0x1p63L)
        Comparison.Same("rounding", A, B, Round(A), static_cast<std::int64_t>(std::llrint(X)));
    Comparison.Same("less", A, B, A < B, X < Y);
    Comparison.Same("less or equal", A, B, A <= B, X <= Y);
    Comparison.Same("equal", A, B, A == B, X == Y);
}

TSoftExtended Encode(bool Negative, int Biased, std::uint64_t Significand)
{
    // The integer bit follows the exponent, so every operand is a canonical x87 value, never an
    // unnormal or pseudo-denormal.
    if (Biased == 0)
        Significand &= ~IntegerBit;
    else
        Significand |= IntegerBit;
    return TSoftExtended::FromBits(static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Biased), Significand);
}

// Significands of every kind: random, short (their products and sums fall on
// ties), runs of ones and lone bits (results that carry or borrow across
// the whole significand), and low bits at the halfway point of a double.
std::uint64_t RandomSignificand(std::mt19937_64 &Engine)
{
    const std::uint64_t Bits = Engine();
    switch (Engine() % 6) {
    case 0:
    case 1:
        return Bits;
    case 2:
        // Keeps the top 1 to 40 bits: inverting all ones shifted right by k keeps bits 63 down to
        // 64 − k, e.g. bits 63 to 61 for k = 3.
        return Bits & ~(~std::uint64_t{0} >> (1 + Engine() % 40));
    case 3: {
        const int Low = static_cast<int>(Engine() % 64);
        const int Length = static_cast<int>(Engine() % (64 - Low)) + 1;
        // A run of Length ones from bit Low never passes bit 63, since Length is at most 64 − Low;
        // the run of 64 is built apart, as shifting by 64 is undefined.
        return (Length == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << Length) - 1)) << Low;
    }
    case 4:
        return IntegerBit | std::uint64_t{1} << (Engine() % 63) | (Engine() % 2);
    default:
        // A double keeps 53 of the 64 bits, so the low 11 decide its rounding; 0x400 in them is an
        // exact tie, and adding −1, 0 or +1 lands just below, on or just above it.
        return ((Bits & ~std::uint64_t{0x7FF}) | std::uint64_t{0x400}) + Engine() % 3 - 1;
    }
}

// A pair whose exponents lie where the pictures' arithmetic works (2⁻⁷⁰ to
// 2¹², integers, percentages and their quotients) or anywhere in the range
// (denormals and overflow); the second is often near the first, so that sums
// and differences meet.
std::pair<TSoftExtended, TSoftExtended> RandomPair(std::mt19937_64 &Engine, bool FullRange)
{
    const auto RandomExponent = [&] {
        // With 16383 as the biased exponent of one, the narrow range is 16313 to 16395, 2⁻⁷⁰ to
        // 2¹²; the full range is 0 to 32766, leaving out the exponent of infinity and NaN.
        return FullRange ? static_cast<int>(Engine() % 32767) : 16383 - 70 + static_cast<int>(Engine() % 83);
    };
    const int First = RandomExponent();
    int Second = RandomExponent();
    if (Engine() % 2 == 0)
        Second = std::clamp(First + static_cast<int>(Engine() % 141) - 70, 0, 32766);
    return {Encode(Engine() % 2 == 0, First, RandomSignificand(Engine)), Encode(Engine() % 2 == 0, Second, RandomSignificand(Engine))};
}

TEST(SoftExtended, AgreesWithTheX87OnRandomOperandsWhereTheArithmeticWorks)
{
    std::mt19937_64 Engine(1);
    TComparison Comparison;
    for (int I = 0; I < 4'000'000; ++I) {
        const auto [A, B] = RandomPair(Engine, false);
        CompareAll(Comparison, A, B);
    }
}

TEST(SoftExtended, AgreesWithTheX87OnRandomOperandsOfTheWholeRange)
{
    std::mt19937_64 Engine(2);
    TComparison Comparison;
    for (int I = 0; I < 2'000'000; ++I) {
        const auto [A, B] = RandomPair(Engine, true);
        CompareAll(Comparison, A, B);
    }
}

TEST(SoftExtended, AgreesWithTheX87OnEdgeCases)
{
    std::vector<TSoftExtended> Values;
    for (const bool Negative : {false, true}) {
        // Around zero and one, the integers' range, the ends of the range, and
        // the bounds of the doubles' normals and denormals.
        for (const int Biased : {0, 1, 2, 63, 64, 16382, 16383, 16384, 16385, 16446, 16447, 32765, 32766, 16383 - 1075, 16383 - 1074,
                 16383 - 1023, 16383 - 1022, 16383 + 1023, 16383 + 1024}) {
            // Exponent 0 takes only significands without the integer bit, since Encode would clear
            // it and repeat another entry.
            for (const std::uint64_t Significand :
                {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{3}, IntegerBit >> 1, IntegerBit, IntegerBit | 1, IntegerBit | 0x400,
                    IntegerBit | 0x800 | 0x400, ~std::uint64_t{0}, ~std::uint64_t{0} - 1, ~std::uint64_t{0} >> 1})
                if (Biased != 0 || Significand < IntegerBit)
                    Values.push_back(Encode(Negative, Biased, Significand));
        }
    }
    // Halves and quarters for the rounding to integers, and whole numbers.
    for (int Twice = -64; Twice <= 64; ++Twice) {
        // Twice / 2 and Twice / 4 give halves and quarters, e.g. 5 gives 2.5 and 1.25.
        Values.push_back(TSoftExtended(Twice) / 2);
        Values.push_back(TSoftExtended(Twice) / 4);
        Values.push_back(TSoftExtended(Twice));
    }
    TComparison Comparison;
    // Every value meets every other, and itself, in both orders.
    for (const TSoftExtended A : Values)
        for (const TSoftExtended B : Values)
            CompareAll(Comparison, A, B);
}

TEST(SoftExtended, ConvertsEveryDoubleAndIntegerAsTheX87Does)
{
    std::mt19937_64 Engine(3);
    TComparison Comparison;
    // Conversions have no operands, so their reports show a default value for both.
    const TSoftExtended None;
    for (int I = 0; I < 2'000'000; ++I) {
        // One word gives all three conversions: the double, and the integers made by shifting it
        // by 0 to 63 bits.
        const std::uint64_t Bits = Engine();
        // Every exponent field equally, denormals, infinities and NaN included.
        const double Value = std::bit_cast<double>(Engine() % 8 == 0 ? Bits & 0x800FFFFFFFFFFFFF : Bits);
        Comparison.Bits("conversion from double", None, None, TSoftExtended(Value), static_cast<long double>(Value));
        const std::int64_t Signed = static_cast<std::int64_t>(Bits) >> (Engine() % 64);
        Comparison.Bits("conversion from a signed integer", None, None, TSoftExtended(Signed), static_cast<long double>(Signed));
        const std::uint64_t Unsigned = Bits >> (Engine() % 64);
        Comparison.Bits("conversion from an unsigned integer", None, None, TSoftExtended(Unsigned), static_cast<long double>(Unsigned));
    }
    for (const double Value : {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MAX, 1.0 / 3})
        Comparison.Bits("conversion from double", None, None, TSoftExtended(Value), static_cast<long double>(Value));
    for (const std::int64_t Value : {INT64_MIN, INT64_MAX, std::int64_t{0}, std::int64_t{-1}})
        Comparison.Bits("conversion from a signed integer", None, None, TSoftExtended(Value), static_cast<long double>(Value));
}

TEST(SoftExtended, RoundsWhatFallsOutsideTheIntegersToTheirLeastValue)
{
    // Each rounds outside int64, e.g. 2⁶³ − 0.5 ties to the even 2⁶³, and gives INT64_MIN, the
    // x87's integer indefinite.
    for (const long double Value : {0x1p63L, -0x1p63L - 1, 0x1p63L - 0.5L, 0x1p100L, -0x1p16000L})
        EXPECT_EQ(Round(FromNative(Value)), INT64_MIN) << static_cast<double>(Value);
    // −2⁶³ is in range and is INT64_MIN by value, not by overflow.
    EXPECT_EQ(Round(FromNative(-0x1p63L)), INT64_MIN);
    EXPECT_EQ(Round(FromNative(0x1p63L - 1)), INT64_MAX);
}

TEST(SoftExtended, TurnsArithmeticOnInfinityOrNaNIntoNaN)
{
    const TSoftExtended Infinity(HUGE_VAL);
    const TSoftExtended NaN(std::nan(""));
    const TSoftExtended One(1);
    for (const TSoftExtended Result : {Infinity + One, One - Infinity, Infinity * One, NaN / One, Sqrt(Infinity), NaN + NaN}) {
        EXPECT_TRUE(std::isnan(static_cast<double>(Result))) << Hex(Result);
        EXPECT_FALSE(Result == Result);
    }
    EXPECT_EQ(static_cast<double>(Infinity), HUGE_VAL);
    EXPECT_LT(One, Infinity);
    // Infinity and NaN round to INT64_MIN like values out of range.
    EXPECT_EQ(Round(Infinity), INT64_MIN);
    EXPECT_EQ(Round(NaN), INT64_MIN);
}

} // namespace

#else

TEST(SoftExtended, AgreesWithTheX87)
{
    GTEST_SKIP() << "long double is not the x87 format here, so there is no hardware to compare with; "
                    "the exhaustive tile hash checks the type instead";
}

#endif
