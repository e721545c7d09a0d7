#pragma once

#include "platform/runtime/softextended.h"

#include <cmath>
#include <limits>
#include <type_traits>

// The 80-bit extended precision that the pictures are computed in: long
// double where it is the x87 format (GCC and Clang on x86: Linux, the BSDs,
// MinGW-w64), the software type everywhere else (MSVC, whose long double is
// a double; ARM) and wherever PAVER_SOFT_EXTENDED is defined, so that the
// software type can be checked against the hardware. The figures of the
// format alone do not prove the x87's arithmetic (the 68881 has an 80-bit
// type with the same significand), so the processor must be an x86 too.
#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
inline constexpr bool ProcessorIsX86 = true;
#else
inline constexpr bool ProcessorIsX86 = false;
#endif
inline constexpr bool LongDoubleIsX87 =
    ProcessorIsX86 && std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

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
