#include "platform/runtime/wideinteger.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(WideInteger, MultipliesAndDividesAsWorkedOut)
{
    constexpr std::uint64_t Max = ~std::uint64_t{0};
    // (2⁶⁴ − 1)² = 2¹²⁸ − 2⁶⁵ + 1.
    EXPECT_EQ(MultiplyWidePortable(Max, Max), (TWideInteger{Max - 1, 1}));
    EXPECT_EQ(MultiplyWidePortable(0x100000000, 0x100000000), (TWideInteger{1, 0}));
    EXPECT_EQ(MultiplyWidePortable(12345, 0), (TWideInteger{0, 0}));
    std::uint64_t Quotient = 0, Remainder = 0;
    // (2¹²⁸ − 2⁶⁵ + 1 + 5) / (2⁶⁴ − 1) = 2⁶⁴ − 1, remainder 5.
    DivideWidePortable({Max - 1, 6}, Max, Quotient, Remainder);
    EXPECT_EQ(Quotient, Max);
    EXPECT_EQ(Remainder, 5u);
    DivideWidePortable({1, 0}, 3, Quotient, Remainder);
    EXPECT_EQ(Quotient, 0x5555555555555555u);
    EXPECT_EQ(Remainder, 1u);
}

// The forms that the build uses (the compiler's 128-bit integer where it has
// one) against the portable ones, which stand in where it has none.
TEST(WideInteger, PortableFormsAgreeWithTheBuildsOwn)
{
    std::mt19937_64 Engine(4);
    for (int I = 0; I < 200'000; ++I) {
        const std::uint64_t A = Engine() >> (Engine() % 64), B = Engine() >> (Engine() % 64);
        ASSERT_EQ(MultiplyWidePortable(A, B), MultiplyWide(A, B)) << A << " × " << B;
        const std::uint64_t Divisor = B | 1;
        const TWideInteger Dividend{A % Divisor, Engine()};
        std::uint64_t Quotient = 0, Remainder = 0, PortableQuotient = 0, PortableRemainder = 0;
        DivideWide(Dividend, Divisor, Quotient, Remainder);
        DivideWidePortable(Dividend, Divisor, PortableQuotient, PortableRemainder);
        ASSERT_EQ(PortableQuotient, Quotient) << Dividend.High << ":" << Dividend.Low << " / " << Divisor;
        ASSERT_EQ(PortableRemainder, Remainder);
    }
}

} // namespace
