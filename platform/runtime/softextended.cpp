#include "platform/runtime/softextended.h"

#include "platform/runtime/wideinteger.h"

#include <bit>
#include <climits>
#include <cmath>
#include <utility>

namespace {

constexpr int MaxBiasedExponent = TSoftExtended::MaxBiasedExponent;
constexpr std::uint16_t SignBit = TSoftExtended::SignBit;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
// A normal value with biased exponent E is its significand × 2^(E − LowBitOffset).
constexpr int LowBitOffset = TSoftExtended::ExponentBias + 63;

// The value Significand × 2^Exponent, the significand's top bit set unless
// it is zero.
struct TUnpacked {
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

int BiasedExponent(TSoftExtended Value) { return Value.SignAndExponent() & MaxBiasedExponent; }
bool IsNegative(TSoftExtended Value) { return (Value.SignAndExponent() & SignBit) != 0; }
bool IsFinite(TSoftExtended Value) { return BiasedExponent(Value) != MaxBiasedExponent; }
bool IsNaN(TSoftExtended Value) { return !IsFinite(Value) && Value.Significand() != IntegerBit; }
bool IsZero(TSoftExtended Value) { return BiasedExponent(Value) == 0 && Value.Significand() == 0; }

TSoftExtended Make(bool Negative, int Biased, std::uint64_t Significand)
{
    return TSoftExtended::FromBits(static_cast<std::uint16_t>((Negative ? SignBit : 0) | Biased), Significand);
}

TSoftExtended Zero(bool Negative) { return Make(Negative, 0, 0); }
TSoftExtended Infinity(bool Negative) { return Make(Negative, MaxBiasedExponent, IntegerBit); }
// The x87's default NaN, "real indefinite".
TSoftExtended NaN() { return Make(true, MaxBiasedExponent, IntegerBit | IntegerBit >> 1); }

// Of a finite value.
TUnpacked Unpack(TSoftExtended Value)
{
    const int Biased = BiasedExponent(Value);
    const std::uint64_t Significand = Value.Significand();
    if (Biased != 0 || Significand == 0)
        return {IsNegative(Value), Biased - LowBitOffset, Significand};
    const int Shift = std::countl_zero(Significand);
    return {IsNegative(Value), 1 - LowBitOffset - Shift, Significand << Shift};
}

// Exact: the significand has its top bit set and the exponent is in range.
TSoftExtended MakeNormal(bool Negative, int Exponent, std::uint64_t Significand)
{
    return Make(Negative, Exponent + LowBitOffset, Significand);
}

bool Less(TWideInteger A, TWideInteger B) { return A.High != B.High ? A.High < B.High : A.Low < B.Low; }
bool IsZero(TWideInteger A) { return (A.High | A.Low) == 0; }

TWideInteger Add(TWideInteger A, TWideInteger B)
{
    const std::uint64_t Low = A.Low + B.Low;
    return {A.High + B.High + (Low < A.Low ? 1 : 0), Low};
}

TWideInteger Subtract(TWideInteger A, TWideInteger B)
{
    return {A.High - B.High - (A.Low < B.Low ? 1 : 0), A.Low - B.Low};
}

// Shift from 0 to 127.
TWideInteger ShiftLeft(TWideInteger A, int Shift)
{
    if (Shift == 0)
        return A;
    if (Shift >= 64)
        return {A.Low << (Shift - 64), 0};
    return {(A.High << Shift) | (A.Low >> (64 - Shift)), A.Low << Shift};
}

// Shift from 0 up.
TWideInteger ShiftRight(TWideInteger A, int Shift)
{
    if (Shift == 0)
        return A;
    if (Shift >= 128)
        return {};
    if (Shift >= 64)
        return {0, A.High >> (Shift - 64)};
    return {A.High >> Shift, (A.Low >> Shift) | (A.High << (64 - Shift))};
}

// The low Count bits, Count from 0 up.
TWideInteger LowBits(TWideInteger A, int Count)
{
    const auto Mask = [](int Bits) { return Bits == 0 ? 0 : ~std::uint64_t{0} >> (64 - Bits); };
    if (Count >= 128)
        return A;
    if (Count >= 64)
        return {A.High & Mask(Count - 64), A.Low};
    return {0, A.Low & Mask(Count)};
}

// Shifted right, with any bit shifted out kept in the lowest bit (sticky),
// so that the rounding still sees that the value lies above the kept bits.
TWideInteger ShiftRightSticky(TWideInteger A, int Shift)
{
    TWideInteger Shifted = ShiftRight(A, Shift);
    if (!IsZero(LowBits(A, Shift)))
        Shifted.Low |= 1;
    return Shifted;
}

int CountLeadingZeros(TWideInteger A)
{
    return A.High != 0 ? std::countl_zero(A.High) : 64 + std::countl_zero(A.Low);
}

// A / 2^Shift to the nearest integer, ties to even, for Shift ≥ 1 and a
// result that fits 64 bits.
std::uint64_t ShiftRightRoundingToEven(TWideInteger A, int Shift)
{
    if (Shift > 128)
        return 0;
    const TWideInteger Kept = ShiftRight(A, Shift);
    const TWideInteger Rest = LowBits(A, Shift);
    const TWideInteger Half = ShiftLeft({0, 1}, Shift - 1);
    const bool Up = Less(Half, Rest) || (Rest == Half && (Kept.Low & 1) != 0);
    return Kept.Low + (Up ? 1 : 0);
}

// Rounds Magnitude × 2^Exponent (Magnitude nonzero, its lowest bit sticky
// where the caller dropped bits below it) to the format: to nearest, ties to
// even, a denormal below the normal range, infinity above it.
TSoftExtended RoundToFormat(bool Negative, int Exponent, TWideInteger Magnitude)
{
    const int Zeros = CountLeadingZeros(Magnitude);
    Magnitude = ShiftLeft(Magnitude, Zeros);
    int Biased = Exponent - Zeros + 64 + LowBitOffset;
    if (Biased >= 1) {
        std::uint64_t Significand = Magnitude.High;
        if (Magnitude.Low > IntegerBit || (Magnitude.Low == IntegerBit && (Significand & 1) != 0)) {
            if (++Significand == 0) {
                Significand = IntegerBit;
                ++Biased;
            }
        }
        return Biased >= MaxBiasedExponent ? Infinity(Negative) : Make(Negative, Biased, Significand);
    }
    // A denormal: its exponent is that of biased 1 and its integer bit clear,
    // unless the rounding carries into it.
    const std::uint64_t Significand = ShiftRightRoundingToEven(Magnitude, 64 + 1 - Biased);
    return Make(Negative, Significand >= IntegerBit ? 1 : 0, Significand);
}

TSoftExtended AddSigned(TSoftExtended A, TSoftExtended B, bool NegateB)
{
    if (!IsFinite(A) || !IsFinite(B))
        return NaN();
    if (NegateB)
        B = TSoftExtended::FromBits(static_cast<std::uint16_t>(B.SignAndExponent() ^ SignBit), B.Significand());
    if (IsZero(B))
        return IsZero(A) ? Zero(IsNegative(A) && IsNegative(B)) : A;
    if (IsZero(A))
        return B;
    TUnpacked Larger = Unpack(A);
    TUnpacked Smaller = Unpack(B);
    if (Larger.Exponent < Smaller.Exponent || (Larger.Exponent == Smaller.Exponent && Larger.Significand < Smaller.Significand))
        std::swap(Larger, Smaller);
    // One bit of headroom for the carry, 63 below for the rounding.
    const TWideInteger Kept{Larger.Significand >> 1, Larger.Significand << 63};
    const TWideInteger Added = ShiftRightSticky({Smaller.Significand >> 1, Smaller.Significand << 63}, Larger.Exponent - Smaller.Exponent);
    const TWideInteger Sum = Larger.Negative == Smaller.Negative ? Add(Kept, Added) : Subtract(Kept, Added);
    if (IsZero(Sum))
        return Zero(false);
    return RoundToFormat(Larger.Negative, Larger.Exponent - 63, Sum);
}

double ToDouble(TWideInteger A) { return static_cast<double>(A.High) * 0x1p64 + static_cast<double>(A.Low); }

// ⌊√N⌋ for N from 2¹²⁶ up: the double root, within 2¹² of it, one Newton
// step, then exact corrections of a unit or two.
std::uint64_t IntegerSquareRoot(TWideInteger N)
{
    constexpr std::uint64_t MaxRoot = ~std::uint64_t{0};
    const double Estimate = std::sqrt(ToDouble(N));
    std::uint64_t Root = Estimate >= 0x1p64 ? MaxRoot : static_cast<std::uint64_t>(Estimate);
    const TWideInteger Square = MultiplyWide(Root, Root);
    const double Error = Less(N, Square) ? -ToDouble(Subtract(Square, N)) : ToDouble(Subtract(N, Square));
    const auto Step = static_cast<std::int64_t>(std::floor(Error / (2 * static_cast<double>(Root))));
    if (Step >= 0)
        Root = Root > MaxRoot - static_cast<std::uint64_t>(Step) ? MaxRoot : Root + static_cast<std::uint64_t>(Step);
    else
        Root -= static_cast<std::uint64_t>(-Step);
    while (Less(N, MultiplyWide(Root, Root)))
        --Root;
    while (Root != MaxRoot && !Less(N, MultiplyWide(Root + 1, Root + 1)))
        ++Root;
    return Root;
}

} // namespace

TSoftExtended::TSoftExtended(double Value)
{
    const auto Bits = BitCast<std::uint64_t>(Value);
    const bool Negative = (Bits >> 63) != 0;
    const int Field = static_cast<int>((Bits >> 52) & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    if (Field == 0x7FF)
        *this = Fraction == 0 ? Infinity(Negative) : Make(Negative, MaxBiasedExponent, IntegerBit | IntegerBit >> 1 | Fraction << 11);
    else if (Field == 0 && Fraction == 0)
        *this = Zero(Negative);
    else if (Field == 0) {
        const int Shift = std::countl_zero(Fraction);
        *this = MakeNormal(Negative, -1074 - Shift, Fraction << Shift);
    } else
        *this = MakeNormal(Negative, Field - 1075 - 11, (Fraction | std::uint64_t{1} << 52) << 11);
}

double TSoftExtended::ToDoubleBeyondNormals() const
{
    const bool Negative = IsNegative(*this);
    std::uint64_t Bits = 0;
    if (IsNaN(*this))
        Bits = 0x7FF8000000000000 | (FSignificand & (IntegerBit - 1)) >> 11;
    else if (!IsFinite(*this))
        Bits = 0x7FF0000000000000;
    else if (!IsZero(*this)) {
        const TUnpacked Value = Unpack(*this);
        const int Exponent = Value.Exponent + 63;
        if (Exponent > 1023)
            Bits = 0x7FF0000000000000;
        else
            // A denormal double; a carry out of the rounding gives the least
            // normal one.
            Bits = ShiftRightRoundingToEven({0, Value.Significand}, 11 - 1022 - Exponent);
    }
    return BitCast<double>(Bits | (Negative ? std::uint64_t{1} << 63 : 0));
}

TSoftExtended operator+(TSoftExtended A, TSoftExtended B) { return AddSigned(A, B, false); }
TSoftExtended operator-(TSoftExtended A, TSoftExtended B) { return AddSigned(A, B, true); }

TSoftExtended operator*(TSoftExtended A, TSoftExtended B)
{
    if (!IsFinite(A) || !IsFinite(B))
        return NaN();
    const bool Negative = IsNegative(A) != IsNegative(B);
    if (IsZero(A) || IsZero(B))
        return Zero(Negative);
    const TUnpacked X = Unpack(A), Y = Unpack(B);
    return RoundToFormat(Negative, X.Exponent + Y.Exponent, MultiplyWide(X.Significand, Y.Significand));
}

TSoftExtended operator/(TSoftExtended A, TSoftExtended B)
{
    if (!IsFinite(A) || !IsFinite(B))
        return NaN();
    const bool Negative = IsNegative(A) != IsNegative(B);
    if (IsZero(B))
        return IsZero(A) ? NaN() : Infinity(Negative);
    if (IsZero(A))
        return Zero(Negative);
    const TUnpacked X = Unpack(A), Y = Unpack(B);
    // The quotient of X × 2⁶⁴ by Y, 64 or 65 bits, one bit more, and whether
    // anything remains.
    std::uint64_t Top = 0;
    std::uint64_t High = X.Significand;
    if (High >= Y.Significand) {
        Top = 1;
        High -= Y.Significand;
    }
    std::uint64_t Quotient = 0, Remainder = 0;
    DivideWide({High, 0}, Y.Significand, Quotient, Remainder);
    const bool Carry = (Remainder >> 63) != 0;
    Remainder <<= 1;
    const bool Bit = Carry || Remainder >= Y.Significand;
    if (Bit)
        Remainder -= Y.Significand;
    const TWideInteger Magnitude{(Top << 2) | (Quotient >> 62),
        (Quotient << 2) | (Bit ? 2 : 0) | (Remainder != 0 ? 1 : 0)};
    return RoundToFormat(Negative, X.Exponent - Y.Exponent - 66, Magnitude);
}

TSoftExtended Sqrt(TSoftExtended Value)
{
    if (!IsFinite(Value))
        return NaN();
    if (IsZero(Value))
        return Value;
    if (IsNegative(Value))
        return NaN();
    const TUnpacked X = Unpack(Value);
    // Shifted so that its exponent is even and its root has 64 bits.
    const bool OddExponent = (X.Exponent & 1) != 0;
    const TWideInteger Scaled = OddExponent ? TWideInteger{X.Significand >> 1, X.Significand << 63} : TWideInteger{X.Significand, 0};
    const int ScaledExponent = X.Exponent - (OddExponent ? 63 : 64);
    const std::uint64_t Root = IntegerSquareRoot(Scaled);
    const TWideInteger Rest = Subtract(Scaled, MultiplyWide(Root, Root));
    // A root is never exactly halfway between two integers, nor a denormal,
    // so whether it lies above the half decides alone: it does exactly when
    // the rest exceeds the root.
    const std::uint64_t Below = Less({0, Root}, Rest) ? IntegerBit | 1 : 0;
    return RoundToFormat(false, ScaledExponent / 2 - 64, {Root, Below});
}

std::int64_t Round(TSoftExtended Value)
{
    if (!IsFinite(Value))
        return INT64_MIN;
    const TUnpacked X = Unpack(Value);
    if (X.Exponent > 0)
        return INT64_MIN;
    const std::uint64_t Magnitude = X.Exponent == 0 ? X.Significand : ShiftRightRoundingToEven({0, X.Significand}, -X.Exponent);
    constexpr std::uint64_t Limit = std::uint64_t{1} << 63;
    if (X.Negative)
        return Magnitude <= Limit ? static_cast<std::int64_t>(0 - Magnitude) : INT64_MIN;
    return Magnitude < Limit ? static_cast<std::int64_t>(Magnitude) : INT64_MIN;
}

std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B)
{
    if (IsNaN(A) || IsNaN(B))
        return std::partial_ordering::unordered;
    if (IsZero(A) && IsZero(B))
        return std::partial_ordering::equivalent;
    if (IsNegative(A) != IsNegative(B))
        return IsNegative(A) ? std::partial_ordering::less : std::partial_ordering::greater;
    const std::strong_ordering Order = BiasedExponent(A) != BiasedExponent(B) ? BiasedExponent(A) <=> BiasedExponent(B)
                                                                              : A.Significand() <=> B.Significand();
    return IsNegative(A) ? 0 <=> Order : Order;
}
