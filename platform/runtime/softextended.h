#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

// The x87 80-bit extended format in portable C++: a 64-bit significand with
// an explicit integer bit, a 15-bit exponent and a sign, held in the x87's
// own layout. Every operation rounds to nearest, ties to even, and gives the
// very bits x87 long double gives for finite operands, denormals and
// overflow to infinity included; a test checks that against the hardware.
//
// Infinities and NaN: converting a double that is one gives the x87
// encoding, and a result too large gives infinity; a division of a nonzero
// value by zero gives infinity and 0 / 0 or the root of a negative value
// NaN. Beyond that they are not carried by the IEEE rules: any arithmetic
// with an infinite or NaN operand gives NaN, NaN compares unordered with
// everything, and Round gives INT64_MIN for them as for any value out of
// range. The tiles' arithmetic never meets any of them.
class TSoftExtended {
public:
    constexpr TSoftExtended() = default;
    TSoftExtended(double Value);
    template <std::signed_integral TInteger>
    TSoftExtended(TInteger Value) : TSoftExtended(FromInteger(static_cast<std::int64_t>(Value)))
    {
    }
    template <std::unsigned_integral TInteger>
    TSoftExtended(TInteger Value) : TSoftExtended(FromInteger(static_cast<std::uint64_t>(Value)))
    {
    }

    // The x87 register's bits: the sign and biased exponent, and the
    // significand with its integer bit.
    static constexpr TSoftExtended FromBits(std::uint16_t SignAndExponent, std::uint64_t Significand)
    {
        TSoftExtended Value;
        Value.FSignAndExponent = SignAndExponent;
        Value.FSignificand = Significand;
        return Value;
    }
    std::uint16_t SignAndExponent() const { return FSignAndExponent; }
    std::uint64_t Significand() const { return FSignificand; }

    // Rounded to nearest, ties to even.
    explicit operator double() const;

    friend TSoftExtended operator+(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator-(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator*(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator/(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended Sqrt(TSoftExtended Value);
    // To the nearest 64-bit integer, ties to even; INT64_MIN when out of range.
    friend std::int64_t Round(TSoftExtended Value);

    friend bool operator==(TSoftExtended A, TSoftExtended B) { return (A <=> B) == 0; }
    friend std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B);

private:
    static TSoftExtended FromInteger(std::int64_t Value);
    static TSoftExtended FromInteger(std::uint64_t Value);

    std::uint64_t FSignificand = 0;
    std::uint16_t FSignAndExponent = 0;
};
