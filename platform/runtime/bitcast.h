#pragma once

#include <bit>

// std::bit_cast where the C++ library has it; libc++ 13 (emscripten's) has
// only the compiler's builtin, which gives the same bits, in constexpr too.
template <class TTo, class TFrom> constexpr TTo BitCast(const TFrom &Value)
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<TTo>(Value);
#else
    return __builtin_bit_cast(TTo, Value);
#endif
}
