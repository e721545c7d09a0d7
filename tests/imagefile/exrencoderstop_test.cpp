// The OpenEXR writer's stop: once asked for, no chunk is begun or written
// and no table filled in, on one thread and on a pool; and its refusal of
// rows too wide for a chunk.
#include "imagefile/imageencoder.h"

#include "imagefile/outputfile.h"
#include "platform/runtime/threadpool.h"
#include "tests/imagefile/exrlayout.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <stop_token>

namespace {

using ExrLayout::Little;
using ExrLayout::TablePosition;
using ExrLayout::TBytes;

constexpr int Width = 64, Height = 48; // three chunks of 16 rows

// The file's bytes once its first chunk is in, the stop asked for, then
// the other rows and Finish handed in; on a pool of Threads, or none.
TBytes StoppedAfterTheFirstChunk(int Threads)
{
    TTempDir Dir;
    std::optional<TThreadPool> Pool;
    if (Threads > 0)
        Pool.emplace(Threads);
    std::stop_source Stop;
    TOutputFile Output(Dir / "h.exr");
    TEncoderSettings Settings{TImageColor::Float32};
    Settings.Threads = Threads;
    Settings.Pool = Pool ? &*Pool : nullptr;
    Settings.Stop = Stop.get_token();
    const auto Encoder = StartImage(TImageFormat::Exr, Output, Width, Height, Settings);
    const TBytes Rows(RowBytes(FloatRows, Width) * 16, 7);
    Encoder->WriteRows(Rows);
    Stop.request_stop();
    Encoder->WriteRows(Rows);
    Encoder->WriteRows(Rows);
    Encoder->Finish();
    Output.Close();
    return ExrLayout::BytesOf(ReadWholeFile(Output.TemporaryPath()));
}

TEST(ExrEncoderStop, WritesNoFurtherChunkAndNoTableOnceAskedFor)
{
    const TBytes File = StoppedAfterTheFirstChunk(0);
    const std::size_t Table = TablePosition(File);
    for (int Chunk = 0; Chunk < 3; ++Chunk)
        EXPECT_EQ(Little(File, Table + 8 * static_cast<std::size_t>(Chunk), 8), 0u) << Chunk;
    // The first chunk alone: its row, its size and its data, to the end.
    const std::size_t First = Table + 3 * 8;
    EXPECT_EQ(Little(File, First, 4), 0u);
    EXPECT_EQ(File.size(), First + 8 + Little(File, First + 4, 4));
}

TEST(ExrEncoderStop, WritesNoChunkBegunAfterTheStopOnAPool)
{
    const TBytes File = StoppedAfterTheFirstChunk(3);
    const std::size_t Table = TablePosition(File);
    // The first chunk, compressed before the stop, is written at the latest
    // as the second's place is taken; none after it.
    const std::size_t First = Table + 3 * 8;
    ASSERT_GE(File.size(), First);
    if (File.size() > First) {
        EXPECT_EQ(File.size(), First + 8 + Little(File, First + 4, 4));
    }
    EXPECT_EQ(Little(File, Table, 8), 0u);
}

// 16 rows of 2^25 floats are 2 GiB, one byte past what a chunk's size
// holds; one row fewer would fit.
TEST(ExrEncoderStop, RefusesRowsTooWideForAChunkBeforeWritingAnything)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "h.exr");
    try {
        StartImage(TImageFormat::Exr, Output, 1 << 25, 16, {TImageColor::Float32});
        FAIL() << "rows of 2^25 floats were taken";
    } catch (const std::runtime_error &Error) {
        EXPECT_NE(std::string(Error.what()).find("h.exr"), std::string::npos) << Error.what();
        EXPECT_NE(std::string(Error.what()).find("33554432 floats"), std::string::npos) << Error.what();
    }
    EXPECT_EQ(Output.Position(), 0u);
    EXPECT_NO_THROW(StartImage(TImageFormat::Exr, Output, 1 << 25, 15, {TImageColor::Float32}));
}

} // namespace
