#include "platform/runtime/randomgenerator.h"
#include "platform/runtime/random.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// std::mt19937 is the independent twister the sequence is checked against.
TEST(RandomGenerator, GivesTheWordsOfTheStandardTwister)
{
    for (std::uint32_t Seed : {0u, 1u, 5489u, 4294967295u}) {
        std::mt19937 Twister(Seed);
        TRandomGenerator Generator(Seed);
        for (int Word = 0; Word < 3000; ++Word)
            ASSERT_EQ(Generator.NextWord(), Twister()) << "seed " << Seed << ", word " << Word;
    }
    // The standard's check: the 10,000th word from the default seed is 4123659995.
    TRandomGenerator Default;
    for (int Word = 1; Word < 10000; ++Word)
        Default.NextWord();
    EXPECT_EQ(Default.NextWord(), 4123659995u);
}

// The values of Random's pinned sequence (random_test.cpp), a third of them
// after a rejection; a reader of the words alone by DrawOf and Rejects
// finds them too.
TEST(RandomGenerator, DrawsRandomsPinnedSequenceAndItsWordsTellIt)
{
    const std::vector<int> Pinned{597031948, 1031256708, 163754, 183430104, 432836163, 210103919, 132197082, 266660505};
    const std::uint32_t N = 1431655766;
    TRandomGenerator Drawn(1), Words(1);
    std::vector<int> Values, Read;
    int Rejected = 0;
    for (std::size_t Index = 0; Index < Pinned.size(); ++Index) {
        Values.push_back(Drawn.Random(static_cast<int>(N)));
        std::uint32_t Word = Words.NextWord();
        for (; TRandomGenerator::Rejects(Word, N); Word = Words.NextWord())
            ++Rejected;
        Read.push_back(TRandomGenerator::DrawOf(Word, N));
    }
    EXPECT_EQ(Values, Pinned);
    EXPECT_EQ(Read, Pinned);
    EXPECT_GT(Rejected, 0);
    EXPECT_EQ(Drawn.NextWord(), Words.NextWord());
}

// Two generators, and the program's, draw side by side without touching
// each other's sequences; a copy goes on as the original.
TEST(RandomGenerator, IsAValueOfItsOwn)
{
    std::mt19937 Seven(7), Eight(8);
    TRandomGenerator A(7), B(8);
    SetRandSeed(8);
    for (int Word = 0; Word < 1000; ++Word) {
        ASSERT_EQ(A.NextWord(), Seven());
        ASSERT_EQ(Random(65536), static_cast<int>(Eight() >> 16));
    }
    std::mt19937 AlsoEight(8);
    AlsoEight.discard(1000);
    for (int Word = 0; Word < 1000; ++Word)
        B.NextWord();
    TRandomGenerator Copy = B;
    for (int Word = 0; Word < 1000; ++Word) {
        const std::uint32_t Expected = AlsoEight();
        ASSERT_EQ(B.NextWord(), Expected);
        ASSERT_EQ(Copy.NextWord(), Expected);
    }
}

// Peeked words are the next words, wherever the block stands, and what is
// discarded is skipped exactly.
TEST(RandomGenerator, PeeksAndDiscardsTheNextWords)
{
    std::mt19937 Twister(42);
    TRandomGenerator Generator(42);
    for (const std::size_t Take : {1u, 5u, 623u, 0u, 624u, 100u, 1000u, 3u, 2000u}) {
        std::size_t Left = Take;
        while (Left > 0) {
            const std::span<const std::uint32_t> Words = Generator.PeekWords();
            ASSERT_FALSE(Words.empty());
            const std::size_t Now = std::min(Left, Words.size());
            for (std::size_t Word = 0; Word < Now; ++Word)
                ASSERT_EQ(Words[Word], Twister()) << "after " << Take;
            Generator.Discard(Now);
            Left -= Now;
        }
        ASSERT_EQ(Generator.NextWord(), Twister()) << "after " << Take;
    }
}

} // namespace
