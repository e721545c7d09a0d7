#pragma once

#include "platform/runtime/softextended.h"

#include <cmath>
#include <limits>
#include <type_traits>

// The 80-bit extended precision that the pictures are computed in: long
// double where it is the x87 format (GCC and Clang on x86), the software
// type everywhere else (MSVC, ARM) and wherever PAVER_SOFT_EXTENDED is
// defined, so that the software type can be checked against the hardware.
inline constexpr bool LongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

#ifdef PAVER_SOFT_EXTENDED
inline constexpr bool ExtendedIsSoftware = true;
#else
inline constexpr bool ExtendedIsSoftware = !LongDoubleIsX87;
#endif

using TExtended = std::conditional_t<ExtendedIsSoftware, TSoftExtended, long double>;

// The name of the extended arithmetic in use, as the programs report it.
inline constexpr const char *ExtendedArithmeticName = ExtendedIsSoftware ? "software" : "x87";

// The square root of either type (TSoftExtended brings its own).
inline long double Sqrt(long double Value) { return std::sqrt(Value); }
