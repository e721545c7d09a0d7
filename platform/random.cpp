#include "random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937 &Generator()
{
    static std::mt19937 TheGenerator;
    return TheGenerator;
}

} // namespace

void SetRandSeed(std::uint32_t Seed)
{
    Generator().seed(Seed);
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
    if (N < 1)
        return 0;
    // Multiply-and-shift with rejection (Lemire): exactly uniform, and the
    // same sequence on every standard library, unlike
    // std::uniform_int_distribution. Only a low half below N can fall in the
    // rejected range, so the division that finds that range is rarely made.
    const auto Range = static_cast<std::uint32_t>(N);
    std::uint64_t Product = std::uint64_t{Generator()()} * Range;
    if (static_cast<std::uint32_t>(Product) < Range) {
        const std::uint32_t Threshold = (0u - Range) % Range;
        while (static_cast<std::uint32_t>(Product) < Threshold)
            Product = std::uint64_t{Generator()()} * Range;
    }
    return static_cast<int>(Product >> 32);
}
