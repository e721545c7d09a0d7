#pragma once

#include "platform/runtime/randomgenerator.h"

#include <cstdint>

// The program's one random generator, which the window draws its tiles
// from; a render draws from a generator of its own (TRandomGenerator).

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

// The generator itself, for what draws from it a tile at a time.
TRandomGenerator &ProgramGenerator();
