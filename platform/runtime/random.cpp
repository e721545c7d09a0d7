#include "platform/runtime/random.h"

#include <array>
#include <chrono>
#include <random>

namespace {

// The 32-bit Mersenne Twister: the very sequence of std::mt19937, with the
// regeneration of its state split into runs that the compiler vectorises:
// libstdc++'s does not, and the draws weigh on a pavement of cached tiles.
class TMersenneTwister {
public:
    TMersenneTwister() { Seed(std::mt19937::default_seed); }

    void Seed(std::uint32_t Value)
    {
        FState[0] = Value;
        for (std::uint32_t I = 1; I < StateSize; ++I)
            FState[I] = 1812433253u * (FState[I - 1] ^ (FState[I - 1] >> 30)) + I;
        FNext = StateSize;
    }

    std::uint32_t operator()()
    {
        if (FNext == StateSize)
            Regenerate();
        std::uint32_t Word = FState[FNext++];
        Word ^= Word >> 11;
        Word ^= (Word << 7) & 0x9d2c5680u;
        Word ^= (Word << 15) & 0xefc60000u;
        return Word ^ (Word >> 18);
    }

private:
    static constexpr std::uint32_t StateSize = 624;
    static constexpr std::uint32_t Shift = 397;

    static std::uint32_t Twist(std::uint32_t Word, std::uint32_t NextWord, std::uint32_t FarWord)
    {
        const std::uint32_t Joined = (Word & 0x80000000u) | (NextWord & 0x7fffffffu);
        return FarWord ^ (Joined >> 1) ^ ((0u - (Joined & 1u)) & 0x9908b0dfu);
    }

    // Each run reads words that are either still old or already new from at
    // least 227 places back, so it has no dependence a vector would break.
    void Regenerate()
    {
        for (std::uint32_t I = 0; I < StateSize - Shift; ++I)
            FState[I] = Twist(FState[I], FState[I + 1], FState[I + Shift]);
        for (std::uint32_t I = StateSize - Shift; I < StateSize - 1; ++I)
            FState[I] = Twist(FState[I], FState[I + 1], FState[I + Shift - StateSize]);
        FState[StateSize - 1] = Twist(FState[StateSize - 1], FState[0], FState[Shift - 1]);
        FNext = 0;
    }

    std::array<std::uint32_t, StateSize> FState;
    std::uint32_t FNext;
};

TMersenneTwister &Generator()
{
    static TMersenneTwister TheGenerator;
    return TheGenerator;
}

std::uint32_t LastSeed = 0;

} // namespace

void SetRandSeed(std::uint32_t Seed)
{
    LastSeed = Seed;
    Generator().Seed(Seed);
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
