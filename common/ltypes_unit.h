#pragma once

#include <cfloat>

// Extended precision is long double where it is the x87 80-bit format
// (GCC and Clang on x86). Elsewhere long double is only a double, which the
// arithmetic tolerates, but pixels may then differ by one level.
inline constexpr bool ExtendedIsX87 = LDBL_MANT_DIG == 64;

// A point in the plane; pixel (i, j) is the point (i, j), y downward.
struct TSimpleCoords2D {
    long double X;
    long double Y;
};
