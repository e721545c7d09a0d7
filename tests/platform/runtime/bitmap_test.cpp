/*
 * Tests TBitmap's 24-bit pixels and its canvas's reads, writes and Draw. MakeBitmap gives every
 * test its bitmap, setting the pixel format before the width and height. The tests check that a
 * new bitmap reads all zero, how a pixel's bytes lie in a row, that writes outside the bitmap
 * change nothing and read back zero, and that Draw copies just the part of a source that overlaps
 * the target.
 */
#include "platform/runtime/bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

namespace {

std::unique_ptr<TBitmap> MakeBitmap(int Width, int Height)
{
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetPixelFormat(TPixelFormat::pf24bit);
    Bitmap->SetWidth(Width);
    Bitmap->SetHeight(Height);
    return Bitmap;
}

TEST(Bitmap, StartsEmptyAndBlack)
{
    TBitmap Empty;
    EXPECT_EQ(Empty.Width(), 0);
    EXPECT_EQ(Empty.Height(), 0);
    const auto Bitmap = MakeBitmap(5, 3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            EXPECT_EQ(Bitmap->Canvas().Pixels(X, Y), 0u);
}

TEST(Bitmap, StoresPixelsAsRgbBytesInAlignedRows)
{
    const auto Bitmap = MakeBitmap(5, 2);
    // Five pixels of three bytes take 15 bytes, and the row holds 16, the next multiple of four.
    EXPECT_EQ(Bitmap->BytesPerLine(), 16);
    Bitmap->Canvas().SetPixels(4, 1, RGBToColor(1, 2, 3));
    // Pixel 4 of row 1 starts 4 × 3 = 12 bytes into that row; its bytes come out in RGBToColor's
    // argument order.
    const std::uint8_t *Pixel = Bitmap->ScanLine(1) + 4 * 3;
    EXPECT_EQ(Pixel[0], 1);
    EXPECT_EQ(Pixel[1], 2);
    EXPECT_EQ(Pixel[2], 3);
    EXPECT_EQ(Bitmap->Canvas().Pixels(4, 1), RGBToColor(1, 2, 3));
}

TEST(Bitmap, DropsByteThreeOfAWrittenColour)
{
    const auto Bitmap = MakeBitmap(1, 1);
    // Only the low three bytes are stored: 0xFF102030 reads back as 0x00102030.
    Bitmap->Canvas().SetPixels(0, 0, 0xFF102030u);
    EXPECT_EQ(Bitmap->Canvas().Pixels(0, 0), 0x00102030u);
}

TEST(Bitmap, ClipsPixelsOutside)
{
    const auto Bitmap = MakeBitmap(2, 2);
    // The last pair puts the coordinates at the two ends of int.
    for (auto [X, Y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
        Bitmap->Canvas().SetPixels(X, Y, 0xFFFFFF);
        EXPECT_EQ(Bitmap->Canvas().Pixels(X, Y), 0u);
    }
    // None of the writes outside may have reached a pixel inside.
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 2; ++X)
            EXPECT_EQ(Bitmap->Canvas().Pixels(X, Y), 0u);
}

struct DrawCase {
    const char *Name;
    int X, Y;
    friend std::ostream &operator<<(std::ostream &Out, const DrawCase &C) { return Out << C.Name; }
};

class CanvasDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(CanvasDraw, CopiesTheOverlapUnchanged)
{
    const DrawCase &Case = GetParam();
    const auto Source = MakeBitmap(3, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            Source->Canvas().SetPixels(X, Y, RGBToColor(X + 1, Y + 1, 7));
    const auto Target = MakeBitmap(4, 4);
    Target->Canvas().Draw(Case.X, Case.Y, *Source);
    for (int Y = 0; Y < 4; ++Y) {
        for (int X = 0; X < 4; ++X) {
            // Target (X, Y) takes source (X − Case.X, Y − Case.Y); with offset (2, 3) only source
            // row 0 lands, at target row 3, so just target (2, 3) and (3, 3) change.
            const int SourceX = X - Case.X, SourceY = Y - Case.Y;
            const bool Inside = SourceX >= 0 && SourceX < 3 && SourceY >= 0 && SourceY < 2;
            EXPECT_EQ(Target->Canvas().Pixels(X, Y), Inside ? RGBToColor(SourceX + 1, SourceY + 1, 7) : 0u)
                << "at " << X << "," << Y;
        }
    }
}

// Each case's name becomes the test's suffix, so it must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Offsets, CanvasDraw,
    testing::Values(DrawCase{"Inside", 1, 1}, DrawCase{"Origin", 0, 0}, DrawCase{"OverRightAndBottom", 2, 3},
        DrawCase{"OverLeftAndTop", -2, -1}, DrawCase{"FullyOutside", 4, 0}, DrawCase{"FarNegative", -100, -100}),
    [](const testing::TestParamInfo<DrawCase> &Info) { return std::string(Info.param.Name); });

} // namespace
