#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// A 32-bit Mersenne Twister of its own, as a value: the very sequence of
// std::mt19937, so that what one seed draws is the same in a render, a test
// and the window (users keep seeds to render the same pavement again).
class TRandomGenerator {
public:
    // Seeded as std::mt19937's default.
    TRandomGenerator();
    explicit TRandomGenerator(std::uint32_t Seed);

    void Seed(std::uint32_t Value);

    // The next word of the sequence.
    std::uint32_t NextWord()
    {
        if (FNext == StateSize)
            Regenerate();
        return Tempered(FState[FNext++]);
    }

    // A uniform integer in 0..N-1 (0 when N < 1), by multiply-and-shift
    // with rejection (Lemire): exactly uniform, and the same sequence on
    // every standard library, unlike std::uniform_int_distribution. Only a
    // low half below N can fall in the rejected range, so the division that
    // finds that range is rarely made.
    int Random(int N)
    {
        if (N < 1)
            return 0;
        const auto Range = static_cast<std::uint32_t>(N);
        std::uint64_t Product = std::uint64_t{NextWord()} * Range;
        if (static_cast<std::uint32_t>(Product) < Range) {
            const std::uint32_t Threshold = (0u - Range) % Range;
            while (static_cast<std::uint32_t>(Product) < Threshold)
                Product = std::uint64_t{NextWord()} * Range;
        }
        return static_cast<int>(Product >> 32);
    }

    // Random(N) by multiply-and-shift with rejection (Lemire), one word at a
    // time: what it gives for Word, and whether it rejects Word and draws
    // again. Those who only follow a sequence of draws ask the word alone.
    static int DrawOf(std::uint32_t Word, std::uint32_t N) { return static_cast<int>((std::uint64_t{Word} * N) >> 32); }
    // (The low half of the product is that of 32-bit words, which vectorises.)
    static bool Rejects(std::uint32_t Word, std::uint32_t N) { return Word * N < (0u - N) % N; }

    // The words that NextWord would give next, at least one and to the end of
    // the twister's block of 624, without taking them: Discard takes the
    // first Count of them. A long run of words is read fastest so.
    std::span<const std::uint32_t> PeekWords();
    void Discard(std::size_t Count) { FNext += static_cast<std::uint32_t>(Count); }

private:
    static constexpr std::uint32_t StateSize = 624;
    static constexpr std::uint32_t Shift = 397;

    static std::uint32_t Tempered(std::uint32_t Word)
    {
        Word ^= Word >> 11;
        Word ^= (Word << 7) & 0x9d2c5680u;
        Word ^= (Word << 15) & 0xefc60000u;
        return Word ^ (Word >> 18);
    }

    void Regenerate();

    std::array<std::uint32_t, StateSize> FState;
    std::uint32_t FNext;
    // The tempered words of the block, where PeekWords made them.
    std::array<std::uint32_t, StateSize> FPeeked;
    bool FTempered = false;
};
