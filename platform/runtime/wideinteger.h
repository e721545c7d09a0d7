#pragma once

#include <cstdint>

// An unsigned 128-bit integer as two halves, for the software extended type:
// the products and quotients of 64-bit significands. The compiler's 128-bit
// integer does the work where it has one; the portable forms stand in
// elsewhere (MSVC) and are checked against it where both exist.
struct TWideInteger {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    friend bool operator==(const TWideInteger &, const TWideInteger &) = default;
};

// A × B, exactly.
constexpr TWideInteger MultiplyWidePortable(std::uint64_t A, std::uint64_t B)
{
    const std::uint64_t ALow = A & 0xFFFFFFFF, AHigh = A >> 32;
    const std::uint64_t BLow = B & 0xFFFFFFFF, BHigh = B >> 32;
    const std::uint64_t LowLow = ALow * BLow;
    const std::uint64_t HighLow = AHigh * BLow;
    const std::uint64_t LowHigh = ALow * BHigh;
    const std::uint64_t Middle = (LowLow >> 32) + (HighLow & 0xFFFFFFFF) + (LowHigh & 0xFFFFFFFF);
    return {AHigh * BHigh + (HighLow >> 32) + (LowHigh >> 32) + (Middle >> 32), (Middle << 32) | (LowLow & 0xFFFFFFFF)};
}

// (High × 2⁶⁴ + Low) / Divisor and its remainder; High < Divisor, so the
// quotient fits 64 bits. Restoring division, a bit at a time.
constexpr void DivideWidePortable(TWideInteger Dividend, std::uint64_t Divisor, std::uint64_t &Quotient, std::uint64_t &Remainder)
{
    std::uint64_t Rest = Dividend.High;
    Quotient = 0;
    for (int Bit = 63; Bit >= 0; --Bit) {
        const bool Carry = (Rest >> 63) != 0;
        Rest = (Rest << 1) | ((Dividend.Low >> Bit) & 1);
        Quotient <<= 1;
        if (Carry || Rest >= Divisor) {
            Rest -= Divisor;
            Quotient |= 1;
        }
    }
    Remainder = Rest;
}

#ifdef __SIZEOF_INT128__
__extension__ using TNativeWideInteger = unsigned __int128;

constexpr TWideInteger MultiplyWide(std::uint64_t A, std::uint64_t B)
{
    const TNativeWideInteger Product = TNativeWideInteger{A} * B;
    return {static_cast<std::uint64_t>(Product >> 64), static_cast<std::uint64_t>(Product)};
}

constexpr void DivideWide(TWideInteger Dividend, std::uint64_t Divisor, std::uint64_t &Quotient, std::uint64_t &Remainder)
{
    const TNativeWideInteger Value = (TNativeWideInteger{Dividend.High} << 64) | Dividend.Low;
    Quotient = static_cast<std::uint64_t>(Value / Divisor);
    Remainder = static_cast<std::uint64_t>(Value % Divisor);
}
#else
constexpr TWideInteger MultiplyWide(std::uint64_t A, std::uint64_t B) { return MultiplyWidePortable(A, B); }

constexpr void DivideWide(TWideInteger Dividend, std::uint64_t Divisor, std::uint64_t &Quotient, std::uint64_t &Remainder)
{
    DivideWidePortable(Dividend, Divisor, Quotient, Remainder);
}
#endif
