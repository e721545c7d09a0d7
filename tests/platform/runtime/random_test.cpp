/*
 * Tests the program's shared random draws: SetRandSeed seeds one generator, Random(N) draws from
 * it, and ClockSeed gives a seed from the clock. The draws are pinned to fixed sequences, matched
 * word by word to std::mt19937, and checked for repeating, for their range and for an empty range.
 * The generator's state carries from one call to the next, so each test that depends on the
 * sequence seeds it first.
 */
#include "platform/runtime/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <vector>

namespace {

std::vector<int> Draw(std::uint32_t Seed, int N, int Count)
{
    // Seeding first makes each Draw independent of any draws before it.
    SetRandSeed(Seed);
    std::vector<int> Values;
    for (int I = 0; I < Count; ++I)
        Values.push_back(Random(N));
    return Values;
}

TEST(Random, FollowsThePinnedSequence)
{
    // Users keep seeds: these values must never change.
    EXPECT_EQ(Draw(0, 30, 8), (std::vector<int>{16, 17, 21, 25, 18, 25, 16, 25}));
    // The largest 32-bit seed.
    EXPECT_EQ(Draw(4294967295u, 4, 8), (std::vector<int>{0, 0, 3, 2, 3, 2, 3, 3}));
    // A third of the draws fall in the rejected range of this N.
    EXPECT_EQ(Draw(1, 1431655766, 8), (std::vector<int>{597031948, 1031256708, 163754, 183430104, 432836163, 210103919, 132197082, 266660505}));
}

// Random(65536) is the top half of the generator's word, never rejected.
TEST(Random, DrawsFromTheMersenneTwister)
{
    for (std::uint32_t Seed : {0u, 1u, 5489u, 4294967295u}) {
        std::mt19937 Twister(Seed);
        SetRandSeed(Seed);
        // Random(65536) is the twister's word shifted right by 16, its top 16 bits: a word of
        // 0x12345678 gives 0x1234.
        for (int Draw = 0; Draw < 5000; ++Draw)
            ASSERT_EQ(Random(65536), static_cast<int>(Twister() >> 16)) << "seed " << Seed << ", draw " << Draw;
    }
    // The standard's check: the 10,000th word from seed 5489 is 4123659995.
    SetRandSeed(5489);
    // Draws 1 to 9,999 are thrown away, so the next is the 10,000th.
    for (int Draw = 1; Draw < 10000; ++Draw)
        Random(65536);
    EXPECT_EQ(Random(65536), static_cast<int>(4123659995u >> 16));
}

TEST(Random, RepeatsForTheSameSeed)
{
    EXPECT_EQ(Draw(12345, 1000, 50), Draw(12345, 1000, 50));
    EXPECT_NE(Draw(12345, 1000, 50), Draw(12346, 1000, 50));
}

TEST(Random, CoversItsRangeAndNoMore)
{
    for (int N : {1, 2, 4, 30, 1000}) {
        std::vector<int> Seen(N, 0);
        // A hundred draws per value make a missing value a sign of a gap in the range; with N = 1
        // every draw must be 0.
        for (int Value : Draw(7, N, 100 * N)) {
            ASSERT_GE(Value, 0);
            ASSERT_LT(Value, N);
            ++Seen[Value];
        }
        for (int Value = 0; Value < N; ++Value)
            EXPECT_GT(Seen[Value], 0) << Value << " never drawn from " << N;
    }
}

TEST(Random, GivesZeroForAnEmptyRange)
{
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

TEST(Randomize, SeedsDifferentlyOverTime)
{
    std::array<std::uint32_t, 8> Seeds{};
    for (auto &Seed : Seeds)
        Seed = ClockSeed();
    // adjacent_find with not_equal_to finds neighbours that differ; reaching the end would mean
    // all eight seeds were equal.
    EXPECT_NE(std::adjacent_find(Seeds.begin(), Seeds.end(), std::not_equal_to<>()), Seeds.end());
}

} // namespace
