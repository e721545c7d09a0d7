#pragma once

#include <cfloat>
#include <cmath>

// The maps round a double to a whole sample, to nearest with ties to even.
// A value made from heights known only to within some error is rounded as
// the exact value would be unless it lies within Tolerance of a tie, where
// the exact value is needed.

// Adding 2^52 leaves no bits below the units, so the hardware rounds there,
// to nearest with ties to even, and taking it away again is exact: the
// rounding of any Value from 0 to 2^52, without a call to the library.
static_assert(FLT_EVAL_METHOD == 0, "doubles must be rounded as doubles, not held wider");
inline double RoundedSample(double Value)
{
    constexpr double Units = 4503599627370496.0; // 2^52
    return (Value + Units) - Units;
}

// The tolerance for a value whose error from the exact one is at most Error,
// with room for the roundings of the arithmetic that makes it.
inline double RoundedSampleTolerance(double Error)
{
    return Error + 1e-9;
}

// Whether Value, rounded to Rounded, lies within Tolerance of a tie; a
// negative Tolerance says Value is exact.
inline bool IsNearTie(double Value, double Rounded, double Tolerance)
{
    return std::abs(Value - Rounded) >= 0.5 - Tolerance;
}
