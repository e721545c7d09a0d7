#pragma once

#include <cmath>

// The maps round a double to a whole sample, to nearest with ties to even.
// A value made from heights known only to within some error is rounded as
// the exact value would be unless it lies within Tolerance of a tie, where
// the exact value is needed.

// The tolerance for a value whose error from the exact one is at most Error,
// with room for the roundings of the arithmetic that makes it.
inline double RoundedSampleTolerance(double Error)
{
    return Error + 1e-9;
}

// Whether Value lies within Tolerance of a tie; a negative Tolerance says
// Value is exact.
inline bool IsNearTie(double Value, double Tolerance)
{
    return std::abs(Value - std::floor(Value) - 0.5) <= Tolerance;
}
