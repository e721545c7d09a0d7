#include "platform/runtime/randomgenerator.h"

#include <random>

TRandomGenerator::TRandomGenerator() : TRandomGenerator(std::mt19937::default_seed) {}

TRandomGenerator::TRandomGenerator(std::uint32_t Seed)
{
    this->Seed(Seed);
}

void TRandomGenerator::Seed(std::uint32_t Value)
{
    FState[0] = Value;
    for (std::uint32_t I = 1; I < StateSize; ++I)
        FState[I] = 1812433253u * (FState[I - 1] ^ (FState[I - 1] >> 30)) + I;
    FNext = StateSize;
    FTempered = false;
}

namespace {

std::uint32_t Twist(std::uint32_t Word, std::uint32_t NextWord, std::uint32_t FarWord)
{
    const std::uint32_t Joined = (Word & 0x80000000u) | (NextWord & 0x7fffffffu);
    return FarWord ^ (Joined >> 1) ^ ((0u - (Joined & 1u)) & 0x9908b0dfu);
}

} // namespace

// The regeneration of the state in runs that the compiler vectorises, which
// libstdc++'s is not: the draws weigh on a pavement of cached tiles. Each
// run reads words that are either still old or already new from at least
// 227 places back, so it has no dependence a vector would break.
void TRandomGenerator::Regenerate()
{
    for (std::uint32_t I = 0; I < StateSize - Shift; ++I)
        FState[I] = Twist(FState[I], FState[I + 1], FState[I + Shift]);
    for (std::uint32_t I = StateSize - Shift; I < StateSize - 1; ++I)
        FState[I] = Twist(FState[I], FState[I + 1], FState[I + Shift - StateSize]);
    FState[StateSize - 1] = Twist(FState[StateSize - 1], FState[0], FState[Shift - 1]);
    FNext = 0;
    FTempered = false;
}

std::span<const std::uint32_t> TRandomGenerator::PeekWords()
{
    if (FNext == StateSize)
        Regenerate();
    // The whole block at once, which vectorises, where little of it is read.
    if (!FTempered) {
        for (std::uint32_t I = 0; I < StateSize; ++I)
            FPeeked[I] = Tempered(FState[I]);
        FTempered = true;
    }
    return std::span(FPeeked).subspan(FNext);
}
