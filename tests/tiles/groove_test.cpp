#include "tiles/groove.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// What SkipGrooves takes is checked against what as many DrawGroove calls
// take: the words after them are the same.
void ExpectSkipsAsDrawing(std::uint32_t Seed, std::uint64_t Count)
{
    TRandomGenerator Drawn(Seed), Skipped(Seed);
    for (std::uint64_t Groove = 0; Groove < Count; ++Groove)
        DrawGroove(Drawn);
    SkipGrooves(Skipped, Count);
    for (int Word = 0; Word < 2000; ++Word)
        ASSERT_EQ(Skipped.NextWord(), Drawn.NextWord()) << "seed " << Seed << ", " << Count << " grooves, word " << Word;
}

// Any count, within the twister's first block and across many, from a
// generator just seeded or part way through a block.
TEST(SkipGrooves, TakesWhatDrawingTakes)
{
    for (const std::uint32_t Seed : {0u, 1u, 7u, 4242u, 4294967295u})
        for (const std::uint64_t Count : {0u, 1u, 2u, 143u, 144u, 145u, 1000u, 100000u})
            ExpectSkipsAsDrawing(Seed, Count);
    TRandomGenerator Drawn(3), Skipped(3);
    for (int Word = 0; Word < 617; ++Word)
        Drawn.NextWord(), Skipped.NextWord();
    for (int Groove = 0; Groove < 5; ++Groove)
        DrawGroove(Drawn);
    SkipGrooves(Skipped, 5);
    EXPECT_EQ(Skipped.NextWord(), Drawn.NextWord());
}

// Seed 1's groove 15,804,696 (counted from 0) is its first whose position
// Random(30) rejects and draws again, as following its words by
// std::mt19937's sequence finds: the skip takes the word more too.
TEST(SkipGrooves, TakesTheWordThatARejectionDrawsAgain)
{
    for (const std::uint64_t Count : {15804696u, 15804697u, 15804701u})
        ExpectSkipsAsDrawing(1, Count);
}

} // namespace
