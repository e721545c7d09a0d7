#include "imagefile/imageencoder.h"

#include "imagefile/outputfile.h"
#include "tests/imagefile/encodetofile.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

namespace {

using TBytes = std::vector<std::uint8_t>;

// The samples as WriteRows takes them, in the host's byte order, from byte
// Offset of the buffer on.
TBytes HostOrder(const std::vector<std::uint16_t> &Samples, std::size_t Offset = 0)
{
    TBytes Bytes(Offset + Samples.size() * sizeof(std::uint16_t));
    std::memcpy(Bytes.data() + Offset, Samples.data(), Samples.size() * sizeof(std::uint16_t));
    return Bytes;
}

// Samples that fill both bytes, the same down a column in places and
// random in others, so that the filter meets both.
std::vector<std::uint16_t> HeightSamples(int Width, int Height)
{
    std::mt19937 Random(2718);
    std::vector<std::uint16_t> Samples(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    for (std::size_t Index = 0; Index < Samples.size(); ++Index)
        Samples[Index] = static_cast<std::uint16_t>(Random() % 3 == 0 ? Random() : Index % static_cast<std::size_t>(Width) * 331);
    return Samples;
}

struct TPng16Case {
    int Width;
    int Height;
    TCompression Compression;
};

TEST(ImageEncoder, WritesA16BitGreyPngOfTheSamplesWithTheSameBytesForAnyThreadCount)
{
    // One sample a row, an odd width, and 1500 x 150 samples: a stream of
    // 150 x 3001 bytes, four pieces of the parallel stream.
    for (const TPng16Case &Case : {TPng16Case{1, 5, TCompression::Default}, TPng16Case{7, 4, TCompression::Best},
             TPng16Case{1500, 150, TCompression::Default}, TPng16Case{1500, 150, TCompression::Fast}}) {
        SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height));
        const std::vector<std::uint16_t> Samples = HeightSamples(Case.Width, Case.Height);
        // One byte in, so that no row is aligned for uint16_t.
        const TBytes Rows = HostOrder(Samples, 1);
        std::string OneThread;
        for (const int Threads : {1, 2, 7}) {
            TTempDir Dir;
            Encode(TImageFormat::Png, Dir / "a.png", Case.Width, Case.Height, std::span(Rows).subspan(1),
                {TImageColor::Grey16, Case.Compression, Threads});
            const TGrey16Image Decoded = ReadPng16(Dir / "a.png");
            EXPECT_EQ(Decoded.Width, Case.Width);
            EXPECT_EQ(Decoded.Height, Case.Height);
            EXPECT_TRUE(Decoded.Samples == Samples) << Threads << " threads";
            const std::string Bytes = ReadWholeFile(Dir / "a.png");
            if (Threads == 1)
                OneThread = Bytes;
            EXPECT_TRUE(Bytes == OneThread) << Threads << " threads";
        }
    }
}

struct TPnmCase {
    const char *Name;
    TImageFormat Format;
    TImageColor Color;
    int Width;
    int Height;
    TBytes Rows;
    std::string Header;
    TBytes Stored;
};

TEST(ImageEncoder, WritesPnmFilesByteForByte)
{
    const TBytes TwoRgbPixels{10, 20, 30, 40, 50, 60};
    for (const TPnmCase &Case : {
             TPnmCase{"16-bit PGM, big-endian", TImageFormat::Pgm, TImageColor::Grey16, 2, 1, HostOrder({0x0102, 0xFFFE}),
                 "P5\n2 1\n65535\n", {0x01, 0x02, 0xFF, 0xFE}},
             TPnmCase{"16-bit PGM of two rows", TImageFormat::Pgm, TImageColor::Grey16, 1, 2, HostOrder({0x0300, 0x00FF}),
                 "P5\n1 2\n65535\n", {0x03, 0x00, 0x00, 0xFF}},
             TPnmCase{"8-bit PGM, the pixels' R", TImageFormat::Pgm, TImageColor::Rgb, 2, 1, TwoRgbPixels, "P5\n2 1\n255\n", {10, 40}},
             TPnmCase{"PPM", TImageFormat::Ppm, TImageColor::Rgb, 1, 2, TwoRgbPixels, "P6\n1 2\n255\n", TwoRgbPixels},
             TPnmCase{"PPM, grey asked", TImageFormat::Ppm, TImageColor::Grey, 2, 1, TwoRgbPixels, "P6\n2 1\n255\n", TwoRgbPixels},
         }) {
        TTempDir Dir;
        Encode(Case.Format, Dir / "a.pnm", Case.Width, Case.Height, Case.Rows, {Case.Color});
        EXPECT_EQ(ReadWholeFile(Dir / "a.pnm"), Case.Header + std::string(Case.Stored.begin(), Case.Stored.end())) << Case.Name;
    }
}

TEST(ImageEncoder, RefusesA16BitPpmBeforeWritingAnything)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "a.ppm");
    EXPECT_THROW(StartImage(TImageFormat::Ppm, Output, 2, 1, {TImageColor::Grey16}), std::invalid_argument);
    EXPECT_THROW(EncoderMemoryBytes(TImageFormat::Ppm, 2, 1, {TImageColor::Grey16}), std::invalid_argument);
    Output.Commit();
    EXPECT_EQ(ReadWholeFile(Dir / "a.ppm"), "");
}

TEST(ImageEncoder, CountsTheWiderRowsOf16BitGreyInItsMemory)
{
    // A PNG keeps seven rows of samples (the row, the row above and the row
    // filtered by each of the five filter types), a PGM one; a sample takes
    // 2 bytes at 16 bits, 1 at 8.
    constexpr int Width = 1000, Height = 10;
    const auto Memory = [](TImageFormat Format, TImageColor Color) {
        return EncoderMemoryBytes(Format, Width, Height, {Color, TCompression::Default, 1});
    };
    EXPECT_EQ(Memory(TImageFormat::Png, TImageColor::Grey16) - Memory(TImageFormat::Png, TImageColor::Grey), 7u * Width);
    EXPECT_EQ(Memory(TImageFormat::Pgm, TImageColor::Grey16), 2u * Width);
    EXPECT_EQ(Memory(TImageFormat::Pgm, TImageColor::Grey), 1u * Width);
}

struct THoldsCase {
    TImageFormat Format;
    TImageColor Color;
    TRowFormat Rows;
    bool Holds;
};

// Worked from what each format stores: a PNG RGB, palette indices or grey
// of 8 or 16 bits; a PPM R, G, B bytes alone; a PGM grey of the rows' depth;
// OpenEXR floats alone. Grey from R, G, B takes their R.
TEST(ImageEncoder, HoldsTheRowsThatItsFormatStores)
{
    for (const THoldsCase &Case : {
             THoldsCase{TImageFormat::Png, TImageColor::Rgb, RgbRows, true},
             THoldsCase{TImageFormat::Png, TImageColor::Rgb, GreyRows, false},
             THoldsCase{TImageFormat::Png, TImageColor::Indexed, RgbRows, true},
             THoldsCase{TImageFormat::Png, TImageColor::Indexed, GreyRows, false},
             THoldsCase{TImageFormat::Png, TImageColor::Grey, RgbRows, true},
             THoldsCase{TImageFormat::Png, TImageColor::Grey, GreyRows, true},
             THoldsCase{TImageFormat::Png, TImageColor::Grey, Grey16Rows, false},
             THoldsCase{TImageFormat::Png, TImageColor::Grey16, Grey16Rows, true},
             THoldsCase{TImageFormat::Png, TImageColor::Grey16, GreyRows, false},
             THoldsCase{TImageFormat::Png, TImageColor::Float32, FloatRows, false},
             THoldsCase{TImageFormat::Ppm, TImageColor::Rgb, RgbRows, true},
             THoldsCase{TImageFormat::Ppm, TImageColor::Grey, RgbRows, true},
             THoldsCase{TImageFormat::Ppm, TImageColor::Grey, GreyRows, false},
             THoldsCase{TImageFormat::Ppm, TImageColor::Grey16, Grey16Rows, false},
             THoldsCase{TImageFormat::Pgm, TImageColor::Grey, GreyRows, true},
             THoldsCase{TImageFormat::Pgm, TImageColor::Rgb, RgbRows, true},
             THoldsCase{TImageFormat::Pgm, TImageColor::Grey16, Grey16Rows, true},
             THoldsCase{TImageFormat::Pgm, TImageColor::Grey, Grey16Rows, false},
             THoldsCase{TImageFormat::Pgm, TImageColor::Grey16, RgbRows, false},
             THoldsCase{TImageFormat::Exr, TImageColor::Float32, FloatRows, true},
             THoldsCase{TImageFormat::Exr, TImageColor::Grey16, Grey16Rows, false},
             THoldsCase{TImageFormat::Exr, TImageColor::Float32, GreyRows, false},
         })
        EXPECT_EQ(HoldsRows(Case.Format, Case.Color, Case.Rows), Case.Holds)
            << static_cast<int>(Case.Format) << ", colour " << static_cast<int>(Case.Color) << ", " << Case.Rows.Channels << " channels";
}

TEST(ImageEncoder, RefusesRowsItsFormatCannotStoreBeforeWritingAnything)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "a.png");
    EXPECT_THROW(StartImage(TImageFormat::Png, Output, 2, 1, {.Color = TImageColor::Rgb, .Rows = GreyRows}), std::invalid_argument);
    EXPECT_THROW(EncoderMemoryBytes(TImageFormat::Png, 2, 1, {.Color = TImageColor::Rgb, .Rows = GreyRows}), std::invalid_argument);
    Output.Commit();
    EXPECT_EQ(ReadWholeFile(Dir / "a.png"), "");
}

// A grey map's rows of one byte a pixel make the file that R, G, B rows of
// those greys make, and libpng reads the greys back.
TEST(ImageEncoder, StoresRowsOfOneSampleAPixelAsTheGreyOfRgbRows)
{
    constexpr int Width = 301, Height = 7;
    std::mt19937 Random(1414);
    TBytes Grey(static_cast<std::size_t>(Width * Height)), Rgb;
    for (std::uint8_t &Sample : Grey) {
        Sample = static_cast<std::uint8_t>(Random() % 7 * 40);
        Rgb.insert(Rgb.end(), 3, Sample);
    }
    TTempDir Dir;
    for (const TImageFormat Format : {TImageFormat::Png, TImageFormat::Pgm}) {
        Encode(Format, Dir / "grey", Width, Height, Grey, {.Color = TImageColor::Grey, .Rows = GreyRows});
        Encode(Format, Dir / "rgb", Width, Height, Rgb, {.Color = TImageColor::Grey, .Rows = RgbRows});
        EXPECT_TRUE(ReadWholeFile(Dir / "grey") == ReadWholeFile(Dir / "rgb")) << static_cast<int>(Format);
    }
    EXPECT_TRUE(ReadWholeFile(Dir / "grey") == "P5\n301 7\n255\n" + std::string(Grey.begin(), Grey.end()));
    Encode(TImageFormat::Png, Dir / "a.png", Width, Height, Grey, {.Color = TImageColor::Grey, .Rows = GreyRows});
    const TPngFile Png = ReadPng(Dir / "a.png");
    EXPECT_EQ(Png.Stored, TPngSamples::Grey);
    EXPECT_TRUE(Png.Image.Pixels == Rgb);
}

} // namespace
