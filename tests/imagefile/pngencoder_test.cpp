#include "imagefile/imageencoder.h"

#include "tests/imagefile/encodetofile.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/secondpngreader.h"
#include "tests/support/tempdir.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <stdexcept>

namespace {

using TBytes = std::vector<std::uint8_t>;

// A palette of Colors colours, each unlike the others.
std::vector<TPaletteColor> SamplePalette(std::size_t Colors)
{
    std::vector<TPaletteColor> Palette;
    for (std::size_t Index = 0; Index < Colors; ++Index)
        Palette.push_back({static_cast<std::uint8_t>(Index), static_cast<std::uint8_t>(255 - Index), static_cast<std::uint8_t>(Index * 7)});
    return Palette;
}

// R, G, B pixels that are smooth in places (so that filters predict them)
// and random in others; with a palette, each is one of its colours.
TBytes SamplePixels(int Width, int Height, const std::vector<TPaletteColor> &Palette)
{
    std::mt19937 Random(31415);
    TBytes Pixels;
    for (int Row = 0; Row < Height; ++Row)
        for (int Column = 0; Column < Width; ++Column) {
            const bool Noise = Random() % 4 == 0;
            const auto Smooth = static_cast<unsigned>(Row / 3 + Column / 5);
            if (!Palette.empty()) {
                const TPaletteColor &Color = Palette[(Noise ? Random() : Smooth) % Palette.size()];
                Pixels.insert(Pixels.end(), Color.begin(), Color.end());
                continue;
            }
            const auto Grey = static_cast<std::uint8_t>(Noise ? Random() : Smooth);
            const auto Other = static_cast<std::uint8_t>(Noise ? Random() : Smooth * 3);
            Pixels.insert(Pixels.end(), {Grey, Other, static_cast<std::uint8_t>(Grey ^ Other)});
        }
    return Pixels;
}

// What the rows decode to: grey files as their R, G, B alike.
TBytes DecodedPixels(TImageColor Color, const TBytes &Pixels)
{
    if (Color != TImageColor::Grey)
        return Pixels;
    TBytes Grey = Pixels;
    for (std::size_t Pixel = 0; Pixel < Grey.size(); Pixel += 3)
        Grey[Pixel + 1] = Grey[Pixel + 2] = Grey[Pixel];
    return Grey;
}

struct TPngCase {
    TImageColor Color;
    TPngSamples Stored;
    int Width;
    int Height;
    TCompression Compression;
};

void PrintTo(const TPngCase &Case, std::ostream *Stream)
{
    *Stream << static_cast<int>(Case.Color) << ", " << Case.Width << " x " << Case.Height << ", compression "
            << static_cast<int>(Case.Compression);
}

class PngEncoder : public testing::TestWithParam<TPngCase> {};

// Both decoders, of other authors than the encoder's, read the pixels back;
// the bytes are the same for any thread count.
TEST_P(PngEncoder, DecodesInTwoDecodersToThePixelsWithTheSameBytesForAnyThreadCount)
{
    const TPngCase &Case = GetParam();
    const std::vector<TPaletteColor> Palette = Case.Color == TImageColor::Indexed ? SamplePalette(200) : std::vector<TPaletteColor>{};
    const TBytes Pixels = SamplePixels(Case.Width, Case.Height, Palette);
    const TImage Expected{Case.Width, Case.Height, DecodedPixels(Case.Color, Pixels)};
    std::string OneThread;
    for (const int Threads : {1, 2, 7}) {
        TTempDir Dir;
        Encode(TImageFormat::Png, Dir / "a.png", Case.Width, Case.Height, Pixels, {Case.Color, Case.Compression, Threads, Palette});
        const std::string Bytes = ReadWholeFile(Dir / "a.png");
        if (Threads > 1) {
            EXPECT_TRUE(Bytes == OneThread) << Threads << " threads";
            continue;
        }
        OneThread = Bytes;
        for (const TPngFile &Png : {ReadPng(Dir / "a.png"), ReadPngWithSecondDecoder(Dir / "a.png")}) {
            EXPECT_EQ(Png.Stored, Case.Stored);
            EXPECT_TRUE(Png.Image == Expected);
        }
    }
}

// 1 x 1; odd sizes; 333 x 201 pixels make rows of 333 to 1000 bytes and
// one to two pieces of fast's stream, the larger ones several of default's
// (4.4 MB) and best's (4.8 MB).
INSTANTIATE_TEST_SUITE_P(Table, PngEncoder,
    testing::Values(TPngCase{TImageColor::Indexed, TPngSamples::Indexed, 1, 1, TCompression::Default},
        TPngCase{TImageColor::Indexed, TPngSamples::Indexed, 7, 5, TCompression::Fast},
        TPngCase{TImageColor::Indexed, TPngSamples::Indexed, 333, 201, TCompression::Best},
        TPngCase{TImageColor::Indexed, TPngSamples::Indexed, 333, 201, TCompression::Default},
        TPngCase{TImageColor::Grey, TPngSamples::Grey, 1, 1, TCompression::Best},
        TPngCase{TImageColor::Grey, TPngSamples::Grey, 333, 201, TCompression::Fast},
        TPngCase{TImageColor::Rgb, TPngSamples::Rgb, 1, 1, TCompression::Fast},
        TPngCase{TImageColor::Rgb, TPngSamples::Rgb, 7, 5, TCompression::Best},
        TPngCase{TImageColor::Rgb, TPngSamples::Rgb, 333, 201, TCompression::Default},
        // Several pieces of default's and best's streams.
        TPngCase{TImageColor::Rgb, TPngSamples::Rgb, 1111, 1333, TCompression::Default},
        TPngCase{TImageColor::Grey, TPngSamples::Grey, 2011, 2377, TCompression::Best},
        TPngCase{TImageColor::Indexed, TPngSamples::Indexed, 2011, 2377, TCompression::Best},
        TPngCase{TImageColor::Indexed, TPngSamples::Indexed, 1, 1, TCompression::Best}), PrintedCaseName<TPngCase>);

// In every mode, at 1 x 1, an odd size and one of two pieces of default's
// stream (2.5 MB of samples); libpng reads what the second decoder reads,
// and the bytes are the same on one thread or two.
TEST(PngEncoder, Writes16BitGreyThatBothDecodersRead)
{
    for (const TCompression Compression : {TCompression::Fast, TCompression::Default, TCompression::Best})
        for (const auto &[Width, Height] : {std::pair{1, 1}, std::pair{333, 201}, std::pair{1001, 613}}) {
            std::mt19937 Random(99);
            std::vector<std::uint16_t> Samples(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
            for (std::size_t Index = 0; Index < Samples.size(); ++Index)
                Samples[Index] = static_cast<std::uint16_t>(Random() % 3 == 0 ? Random() : Index * 257);
            TBytes Rows(Samples.size() * 2);
            std::memcpy(Rows.data(), Samples.data(), Rows.size());
            TTempDir Dir;
            Encode(TImageFormat::Png, Dir / "a.png", Width, Height, Rows, {TImageColor::Grey16, Compression, 1});
            Encode(TImageFormat::Png, Dir / "b.png", Width, Height, Rows, {TImageColor::Grey16, Compression, 2});
            const auto Case = testing::Message() << Width << " x " << Height << ", compression " << static_cast<int>(Compression);
            EXPECT_TRUE(ReadWholeFile(Dir / "a.png") == ReadWholeFile(Dir / "b.png")) << Case;
            for (const TGrey16Image &Decoded : {ReadPng16WithSecondDecoder(Dir / "a.png"), ReadPng16(Dir / "a.png")}) {
                EXPECT_EQ(Decoded.Width, Width) << Case;
                EXPECT_EQ(Decoded.Height, Height) << Case;
                EXPECT_TRUE(Decoded.Samples == Samples) << Case;
            }
        }
}

// The filter type of each row of a PNG of Height rows of RowBytes samples,
// read from its inflated image data.
std::vector<int> FilterTypes(const std::string &File, int Height, std::size_t RowBytes)
{
    TBytes Compressed;
    // The chunks after the signature: length, type, data, CRC.
    for (std::size_t At = 8; At + 8 <= File.size();) {
        const std::size_t Length = static_cast<std::size_t>(static_cast<std::uint8_t>(File[At])) << 24 |
            static_cast<std::size_t>(static_cast<std::uint8_t>(File[At + 1])) << 16 |
            static_cast<std::size_t>(static_cast<std::uint8_t>(File[At + 2])) << 8 | static_cast<std::uint8_t>(File[At + 3]);
        if (File.compare(At + 4, 4, "IDAT") == 0)
            Compressed.insert(Compressed.end(), File.begin() + static_cast<std::ptrdiff_t>(At + 8),
                File.begin() + static_cast<std::ptrdiff_t>(At + 8 + Length));
        At += 12 + Length;
    }
    TBytes Filtered(static_cast<std::size_t>(Height) * (RowBytes + 1));
    uLongf Length = Filtered.size();
    EXPECT_EQ(uncompress(Filtered.data(), &Length, Compressed.data(), Compressed.size()), Z_OK);
    std::vector<int> Types;
    for (int Row = 0; Row < Height; ++Row)
        Types.push_back(Filtered[static_cast<std::size_t>(Row) * (RowBytes + 1)]);
    return Types;
}

// The predictor of the Paeth filter as the PNG format defines it.
int Paeth(int Left, int Above, int AboveLeft)
{
    const int Estimate = Left + Above - AboveLeft;
    const int ToLeft = std::abs(Estimate - Left), ToAbove = std::abs(Estimate - Above), ToAboveLeft = std::abs(Estimate - AboveLeft);
    return ToLeft <= ToAbove && ToLeft <= ToAboveLeft ? Left : ToAbove <= ToAboveLeft ? Above : AboveLeft;
}

// Each row of 8-bit grey made for one filter to predict exactly, below a
// random row (or its copy), takes that filter: None for zeros (Sub predicts them as well,
// and the simpler wins), Sub for a ramp, Up for a copy of the row above,
// Average and Paeth for rows built from their predictors.
TEST(PngEncoder, FiltersEachRowWithTheFilterThatPredictsItBest)
{
    constexpr int Width = 64;
    std::mt19937 Random(4);
    std::vector<TBytes> Rows;
    const auto RandomRow = [&] {
        TBytes Row(Width);
        for (std::uint8_t &Value : Row)
            Value = static_cast<std::uint8_t>(Random());
        return Row;
    };
    const auto Built = [&](auto Predict) {
        const TBytes &Above = Rows.back();
        TBytes Row(Width);
        // Unlike the byte above, lest Paeth's row copy the row above.
        Row[0] = static_cast<std::uint8_t>(Above[0] + 100);
        for (std::size_t X = 1; X < Row.size(); ++X)
            Row[X] = static_cast<std::uint8_t>(Predict(Row[X - 1], Above[X], Above[X - 1]));
        return Row;
    };
    Rows.push_back(RandomRow());
    Rows.push_back(TBytes(Width, 0));
    Rows.push_back(RandomRow());
    Rows.push_back(Built([](int Left, int, int) { return Left + 5; }));
    Rows.push_back(RandomRow());
    Rows.push_back(Rows.back());
    Rows.push_back(Built([](int Left, int Above, int) { return (Left + Above) / 2; }));
    Rows.push_back(RandomRow());
    Rows.push_back(Built(Paeth));
    TBytes Pixels;
    for (const TBytes &Row : Rows)
        for (const std::uint8_t Grey : Row)
            Pixels.insert(Pixels.end(), {Grey, Grey, Grey});
    const int Height = static_cast<int>(Rows.size());
    TTempDir Dir;
    Encode(TImageFormat::Png, Dir / "a.png", Width, Height, Pixels, {TImageColor::Grey});
    const std::vector<int> Types = FilterTypes(ReadWholeFile(Dir / "a.png"), Height, Width);
    ASSERT_EQ(Types.size(), Rows.size());
    constexpr int None = 0, Sub = 1, Up = 2, Average = 3, PaethType = 4;
    for (const auto &[Row, Type] : {std::pair{1, None}, std::pair{3, Sub}, std::pair{5, Up}, std::pair{6, Average}, std::pair{8, PaethType}})
        EXPECT_EQ(Types[static_cast<std::size_t>(Row)], Type) << "row " << Row;
    EXPECT_TRUE(ReadPng(Dir / "a.png").Image == (TImage{Width, Height, Pixels}));

    // Palette indices, which no filter predicts, are stored as they are.
    const std::vector<TPaletteColor> Palette = SamplePalette(256);
    TBytes Indexed;
    for (const std::uint8_t Grey : Pixels)
        Indexed.push_back(Palette[Grey][Indexed.size() % 3]);
    Encode(TImageFormat::Png, Dir / "i.png", Width, Height, Indexed, {TImageColor::Indexed, TCompression::Default, 1, Palette});
    EXPECT_EQ(FilterTypes(ReadWholeFile(Dir / "i.png"), Height, Width), std::vector<int>(Rows.size(), None));
    EXPECT_TRUE(ReadPng(Dir / "i.png").Image == (TImage{Width, Height, Indexed}));

    // 16-bit samples take Sub in every row, whichever filter would predict
    // the row best.
    std::vector<std::uint16_t> Samples;
    for (const TBytes &Row : Rows)
        for (const std::uint8_t Grey : Row)
            Samples.push_back(static_cast<std::uint16_t>(Grey * 257));
    TBytes Samples16(Samples.size() * 2);
    std::memcpy(Samples16.data(), Samples.data(), Samples16.size());
    Encode(TImageFormat::Png, Dir / "h.png", Width, Height, Samples16, {TImageColor::Grey16});
    EXPECT_EQ(FilterTypes(ReadWholeFile(Dir / "h.png"), Height, 2 * Width), std::vector<int>(Rows.size(), Sub));
    EXPECT_TRUE(ReadPng16(Dir / "h.png").Samples == Samples);
}

TEST(PngEncoder, RefusesAPixelNotInThePaletteAndAPaletteThatCannotBe)
{
    TTempDir Dir;
    TOutputFile Output(Dir / "a.png");
    const std::vector<TPaletteColor> Palette = SamplePalette(3);
    const auto Encoder = StartImage(TImageFormat::Png, Output, 2, 1, {TImageColor::Indexed, TCompression::Default, 1, Palette});
    const TBytes Stray{Palette[0][0], Palette[0][1], Palette[0][2], 1, 2, 3};
    EXPECT_THROW(Encoder->WriteRows(Stray), std::logic_error);
    for (const std::vector<TPaletteColor> &Refused : {std::vector<TPaletteColor>{}, SamplePalette(257),
             std::vector<TPaletteColor>{Palette[1], Palette[0], Palette[1]}})
        EXPECT_THROW(StartImage(TImageFormat::Png, Output, 2, 1, {TImageColor::Indexed, TCompression::Default, 1, Refused}),
            std::invalid_argument)
            << Refused.size() << " colours";
}

} // namespace
