#pragma once

#include <charconv>

// A double's shortest decimal text that reads back as it, and a double read
// from decimal text, as std::to_chars and std::from_chars give them (the
// "C" locale's, no leading '+' or blank, no hexadecimal). The C++ library's
// own where it has them; libc++ 13 (emscripten's) has them for integers
// alone, and gets the same from the C library's printf and strtod.
std::to_chars_result DoubleToChars(char *First, char *Last, double Value);
std::from_chars_result DoubleFromChars(const char *First, const char *Last, double &Value);

// The same through printf and strtod on every system, which the tests hold
// to the C++ library's.
std::to_chars_result DoubleToCharsByPrintf(char *First, char *Last, double Value);
std::from_chars_result DoubleFromCharsByStrtod(const char *First, const char *Last, double &Value);
