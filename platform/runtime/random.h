#pragma once

#include <cstdint>

// The program's one random generator: a 32-bit Mersenne Twister. Its output
// for a given seed is part of the contract, because users keep seeds to
// render the same pavement again.

// Seeds the generator with a given value.
void SetRandSeed(std::uint32_t Seed);

// A seed taken from the clock, mixed with the system's entropy source.
std::uint32_t ClockSeed();

// Seeds the generator from the clock.
void Randomize();

// The seed the generator was last given, so that what it drew can be drawn
// again; 0 before any.
std::uint32_t RandSeed();

// A uniform integer in 0..N-1 (0 when N < 1).
int Random(int N);
