#pragma once

#include "platform/runtime/extended.h"

#include <cmath>
#include <cstdint>

// Rounds to the nearest integer, ties to even (the default rounding mode);
// TSoftExtended brings its own.
inline std::int64_t Round(long double Value) { return std::llrint(Value); }
