// The OpenEXR height maps, read back by OpenEXR's own reader, and their
// table of offsets read apart from it (OpenEXR rebuilds a wrong one).
#include "imagefile/imageencoder.h"

#include "imagefile/outputfile.h"
#include "platform/runtime/threadpool.h"
#include "tests/imagefile/exrlayout.h"
#include "tests/support/exrreader.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

// Floats of every kind a height map could hold and more: 0, 1, halves,
// tiny and huge ones, negative ones, steps next to a rounding boundary, and
// random bit patterns that are numbers; or (Noise) only those, which do
// not compress.
std::vector<float> Samples(int Width, int Height, bool Noise = false)
{
    std::mt19937 Random(1414);
    const std::vector<float> Chosen{0.0f, 1.0f, 0.5f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
        std::nextafter(1.0f, 0.0f), 6.0f / 14, -3.25f, std::numeric_limits<float>::max()};
    std::vector<float> Floats(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    for (std::size_t Index = 0; Index < Floats.size(); ++Index) {
        float Value = Chosen[Index % Chosen.size()];
        if (Noise || Index % 3 == 0)
            do
                Value = std::bit_cast<float>(static_cast<std::uint32_t>(Random()));
            while (!std::isfinite(Value));
        Floats[Index] = Value;
    }
    return Floats;
}

std::span<const std::uint8_t> BytesOf(const std::vector<float> &Floats)
{
    return {reinterpret_cast<const std::uint8_t *>(Floats.data()), Floats.size() * sizeof(float)};
}

// Writes Floats to Path in bands of Band rows, as a render's bands come, on
// a pool of Threads threads, or none.
void Encode(const std::string &Path, int Width, int Height, const std::vector<float> &Floats, int Band, int Threads = 0)
{
    std::optional<TThreadPool> Pool;
    if (Threads > 0)
        Pool.emplace(Threads);
    TOutputFile Output(Path);
    TEncoderSettings Settings{TImageColor::Float32, TCompression::Default, Threads};
    Settings.Pool = Pool ? &*Pool : nullptr;
    const auto Encoder = StartImage(TImageFormat::Exr, Output, Width, Height, Settings);
    const std::size_t BandBytes = static_cast<std::size_t>(Band) * RowBytes(FloatRows, Width);
    const std::span<const std::uint8_t> Bytes = BytesOf(Floats);
    for (std::size_t Offset = 0; Offset < Bytes.size(); Offset += BandBytes)
        Encoder->WriteRows(Bytes.subspan(Offset, std::min(BandBytes, Bytes.size() - Offset)));
    Encoder->Finish();
    Output.Commit();
}

// Each chunk's offset in the table, where its first row's number and its
// size lie, the chunks one after another to the end of the file.
void ExpectChunksWhereTheTableSays(const std::string &Path, int Height)
{
    const ExrLayout::TBytes File = ExrLayout::BytesOf(ReadWholeFile(Path));
    const std::size_t Table = ExrLayout::TablePosition(File);
    const auto Chunks = static_cast<std::size_t>((Height + 15) / 16);
    std::uint64_t Next = Table + 8 * Chunks;
    for (std::size_t Chunk = 0; Chunk < Chunks; ++Chunk) {
        const std::uint64_t Offset = ExrLayout::Little(File, Table + 8 * Chunk, 8);
        ASSERT_EQ(Offset, Next) << Chunk;
        EXPECT_EQ(ExrLayout::Little(File, Offset, 4), 16 * Chunk);
        Next = Offset + 8 + ExrLayout::Little(File, Offset + 4, 4);
    }
    EXPECT_EQ(Next, File.size());
}

struct TExrCase {
    int Width;
    int Height;
    int Band;
    int Threads = 0;
    bool Noise = false;
};

TEST(ExrEncoder, WritesOneZipCompressedFloatChannelThatOpenExrReadsBackBitForBit)
{
    // One pixel; widths of no multiple of anything; a height that is no
    // whole number of 16-row chunks, in bands that cut across them; bands of
    // one row; rows so wide that zlib compresses their chunks in units; and
    // noise, whose chunks are kept as they are; on a pool and without.
    for (const TExrCase &Case : {TExrCase{1, 1, 1}, TExrCase{37, 41, 3}, TExrCase{300, 64, 20, 3}, TExrCase{5, 17, 1},
             TExrCase{70'001, 17, 5, 2}, TExrCase{1'000, 33, 7, 2, true}}) {
        TTempDir Dir;
        const std::vector<float> Floats = Samples(Case.Width, Case.Height, Case.Noise);
        Encode(Dir / "h.exr", Case.Width, Case.Height, Floats, Case.Band, Case.Threads);
        ExpectChunksWhereTheTableSays(Dir / "h.exr", Case.Height);
        const TExrImage Read = ReadExr(Dir / "h.exr");
        EXPECT_EQ(Read.Width, Case.Width);
        EXPECT_EQ(Read.Height, Case.Height);
        EXPECT_EQ(Read.Channels, std::vector<std::string>{"Y"});
        EXPECT_TRUE(Read.Zip);
        ASSERT_EQ(Read.Samples.size(), Floats.size());
        EXPECT_EQ(std::memcmp(Read.Samples.data(), Floats.data(), Floats.size() * sizeof(float)), 0) << Case.Width << "x" << Case.Height;
        EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"h.exr"});
    }
}

TEST(ExrEncoder, WritesTheSameBytesForAnyThreadCount)
{
    TTempDir Dir;
    const std::vector<float> Floats = Samples(200, 100);
    for (const int Threads : {0, 1, 2, 3})
        Encode(Dir / std::string("h").append(std::to_string(Threads)).append(".exr"), 200, 100, Floats, 50, Threads);
    for (const char *Other : {"h1.exr", "h2.exr", "h3.exr"})
        EXPECT_EQ(ReadWholeFile(Dir / "h0.exr"), ReadWholeFile(Dir / Other)) << Other;
}

TEST(ExrEncoder, RefusesAnOutputThatCannotSeekBeforeWritingAnything)
{
    TOutputFile Output("-");
    try {
        StartImage(TImageFormat::Exr, Output, 4, 4, {TImageColor::Float32});
        FAIL() << "standard output was taken";
    } catch (const std::runtime_error &Error) {
        EXPECT_NE(std::string(Error.what()).find("standard output"), std::string::npos) << Error.what();
    }
}

// Floats go to OpenEXR only, and OpenEXR takes nothing else.
TEST(ExrEncoder, RefusesRowsOfAnotherKind)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "h.exr");
    EXPECT_THROW(StartImage(TImageFormat::Exr, Output, 2, 1, {TImageColor::Grey16}), std::invalid_argument);
    EXPECT_THROW(EncoderMemoryBytes(TImageFormat::Exr, 2, 1, {TImageColor::Grey}), std::invalid_argument);
    for (const TImageFormat Format : {TImageFormat::Png, TImageFormat::Pgm, TImageFormat::Ppm}) {
        EXPECT_THROW(StartImage(Format, Output, 2, 1, {TImageColor::Float32}), std::invalid_argument);
        EXPECT_THROW(StoredColor(Format, TImageColor::Float32), std::invalid_argument);
    }
    EXPECT_EQ(RowBytes(FloatRows, 3), 12u);
}

} // namespace
