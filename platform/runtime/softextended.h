#pragma once

#include "platform/runtime/bitcast.h"

#include <bit>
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
    // Exact. Inline, as are the common cases of the conversion to double,
    // since the tiles' geometry converts on every tile.
    template <std::signed_integral TInteger> constexpr TSoftExtended(TInteger Value)
    {
        const auto Magnitude = static_cast<std::uint64_t>(static_cast<std::int64_t>(Value));
        SetMagnitude(Value < 0, Value < 0 ? 0 - Magnitude : Magnitude);
    }
    template <std::unsigned_integral TInteger> constexpr TSoftExtended(TInteger Value)
    {
        SetMagnitude(false, static_cast<std::uint64_t>(Value));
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
    explicit operator double() const
    {
        // Where the result is a normal double, the significand's top bit
        // adds one to the exponent field and a carry out of the rounding one
        // more, up to infinity.
        const int Biased = FSignAndExponent & MaxBiasedExponent;
        if (Biased < ExponentBias - 1022 || Biased > ExponentBias + 1023)
            return ToDoubleBeyondNormals();
        constexpr std::uint64_t Half = 0x400;
        const std::uint64_t Kept = FSignificand >> 11, Rest = FSignificand & (2 * Half - 1);
        const bool Up = Rest > Half || (Rest == Half && (Kept & 1) != 0);
        const std::uint64_t Sign = static_cast<std::uint64_t>(FSignAndExponent & SignBit) << 48;
        return BitCast<double>(Sign + (static_cast<std::uint64_t>(Biased - ExponentBias + 1022) << 52) + Kept + (Up ? 1 : 0));
    }

    friend TSoftExtended operator+(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator-(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator*(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator/(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended Sqrt(TSoftExtended Value);
    // To the nearest 64-bit integer, ties to even; INT64_MIN when out of range.
    friend std::int64_t Round(TSoftExtended Value);

    friend bool operator==(TSoftExtended A, TSoftExtended B) { return (A <=> B) == 0; }
    friend std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B);

    static constexpr int ExponentBias = 16383;
    static constexpr int MaxBiasedExponent = 0x7FFF;
    static constexpr std::uint16_t SignBit = 0x8000;

private:
    constexpr void SetMagnitude(bool Negative, std::uint64_t Magnitude)
    {
        if (Magnitude == 0) {
            FSignAndExponent = Negative ? SignBit : 0;
            return;
        }
        const int Shift = std::countl_zero(Magnitude);
        FSignificand = Magnitude << Shift;
        FSignAndExponent = static_cast<std::uint16_t>((Negative ? SignBit : 0) | (ExponentBias + 63 - Shift));
    }
    double ToDoubleBeyondNormals() const;

    std::uint64_t FSignificand = 0;
    std::uint16_t FSignAndExponent = 0;
};
