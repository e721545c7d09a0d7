#include "icons/iconpicture.h"

#include "platform/runtime/bitmap.h"
#include "tiles/tilefromtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void MakeBitmap(TBitmap &Bitmap, int Width, int Height)
{
    Bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    Bitmap.SetWidth(Width);
    Bitmap.SetHeight(Height);
}

void SetGrey(TBitmap &Bitmap, int X, int Y, std::uint8_t Level)
{
    std::uint8_t *Pixel = Bitmap.ScanLine(Y) + X * 3;
    Pixel[0] = Pixel[1] = Pixel[2] = Level;
}

std::vector<std::uint8_t> RowOf(const TBitmap &Bitmap, int Y)
{
    const std::uint8_t *Line = Bitmap.ScanLine(Y);
    return {Line, Line + Bitmap.Width() * 3};
}

} // namespace

TEST(IconPicture, PavementIsTwoByTwoNativeTilesOfGreyAndStretched)
{
    TBitmap Pavement;
    DrawIconPavement(Pavement);
    ASSERT_EQ(Pavement.Width(), 2 * NativeTileSize);
    ASSERT_EQ(Pavement.Height(), 2 * NativeTileSize);
    // The stretch maps 125..190 onto 60..255: the tiles' lightest grey
    // (180) becomes 225 and their darkest (128) 69.
    int Darkest = 255, Lightest = 0;
    for (int Y = 0; Y < Pavement.Height(); ++Y)
        for (int X = 0; X < Pavement.Width(); ++X) {
            const std::uint8_t *Pixel = Pavement.ScanLine(Y) + X * 3;
            ASSERT_EQ(Pixel[0], Pixel[1]);
            ASSERT_EQ(Pixel[1], Pixel[2]);
            Darkest = std::min<int>(Darkest, Pixel[0]);
            Lightest = std::max<int>(Lightest, Pixel[0]);
        }
    EXPECT_GE(Darkest, 60);
    EXPECT_LE(Lightest, 225);
    EXPECT_GT(Lightest - Darkest, 100);
}

// Two columns of 0 and 200 doubled: pixel centres a quarter and three
// quarters of the way along each source pixel, the outer ones beyond the
// outermost centres and so kept as they are.
TEST(IconPicture, EnlargementIsBilinear)
{
    TBitmap Source;
    MakeBitmap(Source, 2, 2);
    for (int Y = 0; Y < 2; ++Y) {
        SetGrey(Source, 0, Y, 0);
        SetGrey(Source, 1, Y, 200);
    }
    TBitmap Scaled;
    ScaleSmoothly(Source, 4, Scaled);
    ASSERT_EQ(Scaled.Width(), 4);
    ASSERT_EQ(Scaled.Height(), 4);
    const std::vector<std::uint8_t> Expected{0, 0, 0, 50, 50, 50, 150, 150, 150, 200, 200, 200};
    for (int Y = 0; Y < 4; ++Y)
        EXPECT_EQ(RowOf(Scaled, Y), Expected) << "row " << Y;
}

// Four pixels to one: the tent reaches four pixels either side of the
// centre, so the middle two, half a pixel from it, weigh 7/8 and the outer
// two, a pixel and a half from it, 5/8.
TEST(IconPicture, ReductionAveragesThePixelsItCovers)
{
    TBitmap Source;
    MakeBitmap(Source, 4, 4);
    const std::uint8_t Levels[4] = {0, 40, 80, 240};
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
            SetGrey(Source, X, Y, Levels[X]);
    TBitmap Scaled;
    ScaleSmoothly(Source, 1, Scaled);
    // (5 * 0 + 7 * 40 + 7 * 80 + 5 * 240) / 24 = 85
    EXPECT_EQ(RowOf(Scaled, 0), (std::vector<std::uint8_t>{85, 85, 85}));
}

TEST(IconPicture, EveryIconSizeKeepsAnEvenGreyAndAMirroredPicture)
{
    TBitmap Even, Mirrored;
    MakeBitmap(Even, 64, 64);
    MakeBitmap(Mirrored, 64, 64);
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X) {
            SetGrey(Even, X, Y, 173);
            SetGrey(Mirrored, X, Y, static_cast<std::uint8_t>((X < 32 ? X : 63 - X) * 7 + Y));
        }
    for (int Side : {16, 32, 48, 64, 128, 256}) {
        TBitmap EvenScaled, MirroredScaled;
        ScaleSmoothly(Even, Side, EvenScaled);
        ScaleSmoothly(Mirrored, Side, MirroredScaled);
        for (int Y = 0; Y < Side; ++Y) {
            EXPECT_EQ(RowOf(EvenScaled, Y), std::vector<std::uint8_t>(static_cast<std::size_t>(Side) * 3, 173)) << Side << ", row " << Y;
            // Sums taken in the other order may round a half the other way.
            const std::uint8_t *Line = MirroredScaled.ScanLine(Y);
            for (int X = 0; X < Side / 2; ++X)
                ASSERT_LE(std::abs(Line[X * 3] - Line[(Side - 1 - X) * 3]), 1) << Side << " at " << X << ", " << Y;
        }
    }
}
