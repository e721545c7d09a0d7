#include "imagefile/parallelzlibstream.h"

#include "platform/runtime/threadpool.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Runs of bytes with noise between them: something to compress, with
// matches that reach back across the pieces' cuts.
TBytes SampleData(std::size_t Bytes)
{
    std::mt19937 Random(12345);
    TBytes Data(Bytes);
    for (std::size_t Index = 0; Index < Bytes; ++Index)
        Data[Index] = Random() % 5 == 0 ? static_cast<std::uint8_t>(Random()) : static_cast<std::uint8_t>(Index / 97 % 13);
    return Data;
}

TBytes Compressed(TCompression Compression, int Threads, const TBytes &Data, std::size_t AppendBytes)
{
    TBytes Stream;
    // Without a pool for one thread: the pieces compressed as they come.
    std::optional<TThreadPool> Pool;
    if (Threads > 1)
        Pool.emplace(Threads);
    TParallelZlibStream Compressor(Compression, Pool ? &*Pool : nullptr, Threads,
        [&Stream](std::span<const std::uint8_t> Bytes) { Stream.insert(Stream.end(), Bytes.begin(), Bytes.end()); });
    for (std::size_t Offset = 0; Offset < Data.size(); Offset += AppendBytes)
        Compressor.Append(std::span(Data).subspan(Offset, std::min(AppendBytes, Data.size() - Offset)));
    Compressor.Finish();
    return Stream;
}

// zlib's own reading of the stream, its Adler-32 checked.
TBytes Inflated(const TBytes &Stream, std::size_t Bytes)
{
    TBytes Data(Bytes + 1); // room for one byte too many
    uLongf Length = Data.size();
    EXPECT_EQ(uncompress(Data.data(), &Length, Stream.data(), Stream.size()), Z_OK);
    Data.resize(Length);
    return Data;
}

class ParallelZlibStream : public testing::TestWithParam<TCompression> {};

TEST_P(ParallelZlibStream, InflatesToTheDataWithTheSameBytesForAnyThreadCountAndCuts)
{
    const std::size_t Piece = PieceBytes(GetParam());
    for (const std::size_t Bytes : {std::size_t{0}, std::size_t{1}, Piece, 3 * Piece + 12345}) {
        const TBytes Data = SampleData(Bytes);
        const TBytes Stream = Compressed(GetParam(), 1, Data, Bytes + 1);
        EXPECT_TRUE(Inflated(Stream, Bytes) == Data) << Bytes << " bytes";
        for (const int Threads : {2, 7})
            for (const std::size_t AppendBytes : {std::size_t{1000}, Bytes + 1})
                EXPECT_TRUE(Compressed(GetParam(), Threads, Data, AppendBytes) == Stream)
                    << Bytes << " bytes, " << Threads << " threads, appended " << AppendBytes << " at a time";
    }
}

// Random bytes, which deflaters store as they are (libdeflate in stored
// blocks, which end on a byte boundary), then a run that they compress, in
// several pieces.
TEST_P(ParallelZlibStream, InflatesDataThatDoesNotCompress)
{
    std::mt19937 Random(7);
    TBytes Data(2 * PieceBytes(GetParam()) + 777);
    for (std::size_t Index = 0; Index < Data.size(); ++Index)
        Data[Index] = Index < PieceBytes(GetParam()) + 300 ? static_cast<std::uint8_t>(Random()) : static_cast<std::uint8_t>(Index % 7);
    const TBytes Stream = Compressed(GetParam(), 2, Data, Data.size());
    EXPECT_TRUE(Inflated(Stream, Data.size()) == Data);
    EXPECT_TRUE(Compressed(GetParam(), 1, Data, 4096) == Stream);
}

INSTANTIATE_TEST_SUITE_P(EachCompression, ParallelZlibStream,
    testing::Values(TCompression::Fast, TCompression::Default, TCompression::Best), [](const testing::TestParamInfo<TCompression> &Info) {
        return Info.param == TCompression::Fast ? "Fast" : Info.param == TCompression::Default ? "Default" : "Best";
    });

// Best makes the fewest bytes, for both kinds of data, however its tries
// fall. (Fast and default need not keep an order in bytes: where ISA-L is
// left out, fast is zlib's level 1, which on some data beats the filtered
// strategy of default.)
TEST(ParallelZlibStreamModes, BestMakesTheFewestBytes)
{
    const TBytes Data = SampleData(3 * PieceBytes(TCompression::Best) + 12345);
    for (const TRowFiltering Filtering : {TRowFiltering::Adaptive, TRowFiltering::Unfiltered}) {
        std::vector<std::size_t> Sizes;
        for (const TCompression Compression : {TCompression::Fast, TCompression::Default, TCompression::Best}) {
            TBytes Stream;
            TThreadPool Pool(2);
            TParallelZlibStream Compressor(Compression, &Pool, 2,
                [&Stream](std::span<const std::uint8_t> Bytes) { Stream.insert(Stream.end(), Bytes.begin(), Bytes.end()); }, Filtering);
            Compressor.Append(Data);
            Compressor.Finish();
            EXPECT_TRUE(Inflated(Stream, Data.size()) == Data);
            Sizes.push_back(Stream.size());
        }
        EXPECT_LE(Sizes[2], Sizes[1]);
        EXPECT_LE(Sizes[2], Sizes[0]);
    }
}

// Best's pieces reach back into the 32 KiB before them: a piece that
// repeats the last 30,000 bytes before it (nearer than zlib's and
// libdeflate's farthest match) costs next to nothing, where a piece
// compressed alone would store its first 30,000 random bytes.
TEST(ParallelZlibStreamModes, BestMatchesIntoThePieceBefore)
{
    const std::size_t Piece = PieceBytes(TCompression::Best);
    std::mt19937 Random(9);
    TBytes Data(Piece);
    for (std::uint8_t &Byte : Data)
        Byte = static_cast<std::uint8_t>(Random());
    const TBytes Repeated(Data.end() - 30000, Data.end());
    while (Data.size() < 2 * Piece)
        Data.insert(Data.end(), Repeated.begin(), Repeated.end());
    Data.resize(2 * Piece);
    const TBytes Stream = Compressed(TCompression::Best, 2, Data, Data.size());
    EXPECT_TRUE(Inflated(Stream, Data.size()) == Data);
    EXPECT_LT(Stream.size(), Data.size() - Piece + 4096);
}

TEST(ParallelZlibStreamFailure, ReachesTheCallerAndStopsTheWorkers)
{
    const TBytes Data = SampleData(20 * PieceBytes(TCompression::Default));
    int Writes = 0;
    auto Write = [&Writes](std::span<const std::uint8_t>) {
        if (++Writes == 3)
            throw std::runtime_error("disk full");
    };
    TThreadPool Pool(4);
    EXPECT_THROW(
        {
            TParallelZlibStream Compressor(TCompression::Default, &Pool, 4, Write);
            Compressor.Append(Data);
            Compressor.Finish();
        },
        std::runtime_error);
    EXPECT_EQ(Writes, 3);
}

} // namespace
