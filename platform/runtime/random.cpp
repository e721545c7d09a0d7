/*
 * Keeps the program's one generator, made on first use, together with the last seed given to it so
 * that RandSeed can report it. Randomize seeds it from the clock mixed with random_device.
 */
#include "platform/runtime/random.h"

#include <chrono>
#include <random>

namespace {

// Stays 0 until SetRandSeed or Randomize is called. The generator's default seed is never recorded
// here.
std::uint32_t LastSeed = 0;

} // namespace

TRandomGenerator &ProgramGenerator()
{
    static TRandomGenerator TheGenerator;
    return TheGenerator;
}

void SetRandSeed(std::uint32_t Seed)
{
    LastSeed = Seed;
    ProgramGenerator().Seed(Seed);
}

std::uint32_t RandSeed()
{
    return LastSeed;
}

std::uint32_t ClockSeed()
{
    const auto Ticks = std::chrono::steady_clock::now().time_since_epoch();
    const auto Milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Ticks).count();
    return static_cast<std::uint32_t>(Milliseconds) ^ std::random_device{}();
}

void Randomize()
{
    SetRandSeed(ClockSeed());
}

int Random(int N)
{
    return ProgramGenerator().Random(N);
}
