// An OpenEXR chunk's ZIP data, undone as the file layout defines it by an
// inflate of zlib's own and the reordering written out here, and its stop
// checks between units of bounded work.
#include "imagefile/exrchunkdeflater.h"

#include "tests/support/casename.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using TBytes = std::vector<std::uint8_t>;

// The rows of a chunk's data: inflated where it is smaller than they are,
// the differences summed and the two halves laid in turn again.
TBytes RowsOfData(const TBytes &Data, std::size_t RowBytes)
{
    if (Data.size() == RowBytes)
        return Data;
    TBytes Reordered(RowBytes);
    auto Inflated = static_cast<uLongf>(RowBytes);
    EXPECT_EQ(uncompress(Reordered.data(), &Inflated, Data.data(), static_cast<uLong>(Data.size())), Z_OK);
    EXPECT_EQ(Inflated, RowBytes);
    for (std::size_t Index = 1; Index < Reordered.size(); ++Index)
        Reordered[Index] = static_cast<std::uint8_t>(Reordered[Index - 1] + Reordered[Index] - 128);
    TBytes Rows(RowBytes);
    const std::size_t Half = (RowBytes + 1) / 2;
    for (std::size_t Index = 0; Index < RowBytes; ++Index)
        Rows[Index] = Index % 2 == 0 ? Reordered[Index / 2] : Reordered[Half + Index / 2];
    return Rows;
}

// Heights' bytes: slopes with noise in their low bits, or noise alone.
TBytes Rows(std::size_t Bytes, bool Noise)
{
    std::mt19937 Random(2718);
    TBytes Data(Bytes);
    for (std::size_t Index = 0; Index < Bytes; ++Index)
        Data[Index] = Noise || Index % 4 == 0 ? static_cast<std::uint8_t>(Random()) : static_cast<std::uint8_t>(Index / 4096 % 7 + Index % 4);
    return Data;
}

struct TChunkCase {
    const char *Name;
    std::size_t Bytes;
    bool Noise;
};

class ExrChunkDeflaterSizes : public testing::TestWithParam<TChunkCase> {};

// One byte, an odd count (the even places one more than the odd), one
// call's most, one past it (zlib in units), and noise, kept as it is.
INSTANTIATE_TEST_SUITE_P(Chunks, ExrChunkDeflaterSizes,
    testing::Values(TChunkCase{"one byte", 1, false}, TChunkCase{"odd count", 4097, false},
        TChunkCase{"one call", TExrChunkDeflater::OneCallBytes, false}, TChunkCase{"past one call", TExrChunkDeflater::OneCallBytes + 4, false},
        TChunkCase{"noise", 100'000, true}, TChunkCase{"noise past one call", TExrChunkDeflater::OneCallBytes + 12, true}),
    [](const testing::TestParamInfo<TChunkCase> &Info) { return CaseName(Info.param.Name); });

TEST_P(ExrChunkDeflaterSizes, GivesTheRowsBackAsTheFileLayoutDefines)
{
    const TBytes Input = Rows(GetParam().Bytes, GetParam().Noise);
    TExrChunkDeflater Deflater;
    TBytes Data;
    // Twice: the state kept from one chunk serves the next.
    for (int Time = 0; Time < 2; ++Time) {
        ASSERT_TRUE(Deflater.Deflate(Input, Data, [] { return false; }));
        EXPECT_LE(Data.size(), Input.size());
        EXPECT_EQ(RowsOfData(Data, Input.size()), Input);
    }
    if (GetParam().Noise) {
        EXPECT_EQ(Data, Input);
    }
}

// Worked by hand: eight times 01 02 03 04 reordered is eight times 01 03,
// then eight times 02 04; each byte's difference from the one before plus
// 128 is 82 after a rise of 2, 7E after a fall of 2, and 7F where the
// halves meet (03 to 02).
TEST(ExrChunkDeflater, PredictsTheReorderedBytes)
{
    const TBytes Input{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    TExrChunkDeflater Deflater;
    TBytes Data;
    ASSERT_TRUE(Deflater.Deflate(Input, Data, [] { return false; }));
    TBytes Inflated(Input.size());
    auto Size = static_cast<uLongf>(Inflated.size());
    ASSERT_EQ(uncompress(Inflated.data(), &Size, Data.data(), static_cast<uLong>(Data.size())), Z_OK);
    const TBytes Expected{1, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7F, 0x82, 0x7E,
        0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82, 0x7E, 0x82};
    EXPECT_EQ(Inflated, Expected);
}

// A chunk of a very wide row is no one uninterruptible call: its stop is
// asked before every unit of work, and a stop ends it at once.
TEST(ExrChunkDeflater, AsksForTheStopBetweenBoundedUnitsAndStopsAtOnce)
{
    const TBytes Input = Rows(5 * TExrChunkDeflater::UnitBytes + 8, false);
    TExrChunkDeflater Deflater;
    TBytes Data;
    int Checks = 0;
    ASSERT_TRUE(Deflater.Deflate(Input, Data, [&] { return ++Checks, false; }));
    EXPECT_GE(Checks, 6);
    for (const int StopAt : {1, 3}) {
        Checks = 0;
        EXPECT_FALSE(Deflater.Deflate(Input, Data, [&] { return ++Checks == StopAt; }));
        EXPECT_EQ(Checks, StopAt);
    }
    // After a stop, the next chunk is whole.
    ASSERT_TRUE(Deflater.Deflate(Input, Data, [] { return false; }));
    EXPECT_EQ(RowsOfData(Data, Input.size()), Input);
}

} // namespace
