/*
 * Holds DoubleToCharsByPrintf and DoubleFromCharsByStrtod to the standard library's to_chars and
 * from_chars. ByPrintf and ByLibrary write a double each way into a 64-character buffer, and
 * ExpectSameReading parses one text both ways and compares the end position, the error code and
 * the bits of the result. The values come from a chosen list, from 20,000 random bit patterns
 * whose library text must also read back alike, and from texts that are malformed, out of range or
 * special.
 */
#include "platform/runtime/doubletext.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// The texts by printf and strtod, which a C++ library without floating-point
// to_chars and from_chars (libc++ 13, emscripten's) writes its material's
// JSON and reads its options with, held to the C++ library's own here.
std::string ByPrintf(double Value)
{
    std::array<char, 64> Text{};
    const auto Result = DoubleToCharsByPrintf(Text.data(), Text.data() + Text.size(), Value);
    // An error here leaves the returned text as whatever lies before Result.ptr.
    EXPECT_EQ(Result.ec, std::errc());
    return {Text.data(), Result.ptr};
}

std::string ByLibrary(double Value)
{
    std::array<char, 64> Text{};
    return {Text.data(), std::to_chars(Text.data(), Text.data() + Text.size(), Value).ptr};
}

void ExpectSameReading(std::string_view Text)
{
    // Both outputs start with the same bits, so a parse that fails must leave its output as
    // from_chars does for the bit comparison to pass.
    double Ours = -1, Theirs = -1;
    const auto Read = DoubleFromCharsByStrtod(Text.data(), Text.data() + Text.size(), Ours);
    const auto Expected = std::from_chars(Text.data(), Text.data() + Text.size(), Theirs);
    EXPECT_EQ(Read.ptr - Text.data(), Expected.ptr - Text.data()) << '"' << Text << '"';
    EXPECT_EQ(Read.ec, Expected.ec) << '"' << Text << '"';
    // Comparing bits tells -0 from 0 and lets NaN results match.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Ours), std::bit_cast<std::uint64_t>(Theirs)) << '"' << Text << '"';
}

TEST(DoubleText, WritesTheLibrarysShortestTextOfNotableValues)
{
    constexpr double Max = std::numeric_limits<double>::max();
    constexpr double Least = std::numeric_limits<double>::denorm_min();
    for (const double Value : {0.0, -0.0, 0.3, 0.1, 1.0 / 3, 2.5, 100.0, 1200.0, 123456.0, 1e-7, 1e-5, 0.001, 1e15, 1e16, 1e20,
             1e21, 1e22, 1e23, 123456789012345680000.0, 9007199254740993.0, 18446744073709551616.0, Max, -Max, Least,
             std::numeric_limits<double>::min(), 3.0, 30.0, 0.5, 5e-324 * 3, 1.7e-300, -42.125,
             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ByPrintf(Value), ByLibrary(Value)) << ByLibrary(Value);
}

// Every exponent and significand alike, from a fixed seed.
TEST(DoubleText, WritesTheLibrarysShortestTextOfAnyDouble)
{
    std::mt19937_64 Bits(7);
    int Differ = 0;
    // The loop stops after five differing texts, so a broken writer reports a handful of failures,
    // not thousands.
    for (int Draw = 0; Draw < 20000 && Differ < 5; ++Draw) {
        const auto Value = std::bit_cast<double>(Bits());
        // NaN bit patterns are skipped; every other double, denormals and infinities included, is
        // checked.
        if (std::isnan(Value))
            continue;
        const std::string Expected = ByLibrary(Value);
        if (ByPrintf(Value) != Expected) {
            ++Differ;
            ADD_FAILURE() << ByPrintf(Value) << " for " << Expected;
        }
        // The library's text of each value must also parse alike both ways.
        ExpectSameReading(Expected);
    }
}

TEST(DoubleText, ReadsAsTheLibraryReads)
{
    // Only agreement is required: partial exponents, leading space or '+', hexadecimal, overflow,
    // underflow and NaN payloads must end the parse at the same place, with the same error and
    // bits.
    for (const std::string_view Text : {"0.3", "-0", "0", "12", "1e", "1e+", "1e5", "1E-5", "1.5e+3x", ".5", "5.", "-.5", "+1", " 1", "",
             "-", ".", "e5", "0x10", "1e400", "-1e400", "1e-400", "4.9e-324", "2.4e-324", "1e-320", "inf", "-Infinity", "INFINITE", "nan",
             "NaN(abc_1)", "nan(", "nan(a b)", "00012.500", "1.7976931348623157e308", "1.7976931348623159e308", "0.000e999999999"})
        ExpectSameReading(Text);
}

} // namespace
