#include "render/heightmapwriter.h"
#include "render/normalmapwriter.h"
#include "tests/support/heightband.h"
#include "tests/support/rowskept.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stop_token>
#include <vector>

namespace {

// A 3 x 3 image of heights, and the exact height of a pixel, counting how
// often it is asked for.
const std::vector<double> Heights3x3{0, 0.5, 1, 0.25, 0.25, 0.25, 0.75, 0.75, 0.75};

struct TExactCounted {
    const std::vector<double> &Heights;
    std::int64_t Width;
    int Calls = 0;
    TExactHeight Function()
    {
        return [this](std::int64_t X, std::int64_t Y) {
            ++Calls;
            return Heights[static_cast<std::size_t>(Y * Width + X)];
        };
    }
};

TEST(HeightMapWriter, RoundsEachHeightTimes65535ToNearestTiesToEven)
{
    // 6/14 of 65535 is 28086.43; the last three lie on ties, 0.5, 1.5 and
    // 2.5, which only the exact heights decide.
    const std::vector<double> Heights{0, 6.0 / 14, 1, 0.5 / 65535, 1.5 / 65535, 2.5 / 65535};
    TExactCounted Exact{Heights, 6};
    TRowsKept Kept;
    THeightMapWriter Writer(Kept, 6, Exact.Function());
    Writer.WriteRows(HeightBand(Heights, 0, 6));
    std::vector<std::uint16_t> Samples(6);
    ASSERT_EQ(Kept.Bytes.size(), Samples.size() * 2);
    std::memcpy(Samples.data(), Kept.Bytes.data(), Kept.Bytes.size());
    EXPECT_EQ(Samples, (std::vector<std::uint16_t>{0, 28086, 65535, 0, 2, 2}));
    EXPECT_EQ(Exact.Calls, 3);
}

// The float at or below a positive X, worked from X's binary digits: X cut
// to a float's 24.
float FloatBelow(double X)
{
    int Exponent = 0;
    const double Fraction = std::frexp(X, &Exponent); // X = Fraction 2^Exponent, Fraction in [0.5, 1)
    return static_cast<float>(std::ldexp(std::floor(std::ldexp(Fraction, 24)), Exponent - 24));
}

float FloatAbove(float Below)
{
    return std::nextafter(Below, 2.0f);
}

// The float nearest a positive X, ties to even: of the two around it, the
// nearer, or the one whose last digit is 0. Both differences are exact.
float NearestFloat(double X)
{
    const float Below = FloatBelow(X), Above = FloatAbove(Below);
    const double ToBelow = X - Below, ToAbove = Above - X;
    if (ToBelow != ToAbove)
        return ToBelow < ToAbove ? Below : Above;
    return (std::bit_cast<std::uint32_t>(Below) & 1) == 0 ? Below : Above;
}

// The tie between the floats around X.
double TieAt(double X)
{
    return (double{FloatBelow(X)} + double{FloatAbove(FloatBelow(X))}) / 2;
}

TEST(HeightMapWriter, GivesTheFloatNearestEachHeightTiesToEvenFromTheExactHeightNearATie)
{
    // Estimates and the exact heights, 1e-11 apart at most: on a tie, the
    // estimate above it; just above another, the estimate below it; then
    // heights far from any tie, where the estimate decides.
    const double Tie = TieAt(0.4), OtherTie = TieAt(0.7);
    // At 0.4 the float below is the even one, which the estimate alone
    // would miss.
    ASSERT_EQ(NearestFloat(Tie), FloatBelow(Tie));
    const std::vector<double> Exact{Tie, OtherTie + 2e-12, 0, 1, 6.0 / 14, 0.5, 1e-3};
    const std::vector<double> Estimates{Tie + 4e-12, OtherTie - 7e-12, 0, 1, 6.0 / 14 + 9e-12, 0.5 - 9e-12, 1e-3};
    TExactCounted Counted{Exact, 7};
    TRowsKept Kept;
    THeightMapWriter Writer(Kept, 7, Counted.Function(), TImageColor::Float32);
    Writer.WriteRows(HeightBand(Estimates, 0, 7));
    std::vector<float> Samples(7);
    ASSERT_EQ(Kept.Bytes.size(), Samples.size() * sizeof(float));
    std::memcpy(Samples.data(), Kept.Bytes.data(), Kept.Bytes.size());
    EXPECT_EQ(Samples, (std::vector<float>{NearestFloat(Tie), FloatAbove(FloatBelow(OtherTie)), 0, 1, NearestFloat(6.0 / 14), 0.5f,
                           NearestFloat(1e-3)}));
    EXPECT_EQ(Counted.Calls, 2);
}

// Worked in double, by hand's rule: pixel (0, 0) takes its left neighbour
// from the right edge and the row above from the bottom, gx = (0.5 - 1) k,
// gy = (0.25 - 0.75) k, k = 2 x 30 / 60 = 1, and so on.
TEST(NormalMapWriter, MakesEachNormalFromTheHeightsAroundItWrappingAtTheEdges)
{
    struct Case {
        TNormalConvention Convention;
        std::vector<std::uint8_t> Expected;
    };
    for (const Case &C : {Case{TNormalConvention::OpenGl, {180, 75, 232, 43, 85, 212, 180, 75, 232, 128, 204, 230, 128, 158, 251, 128, 97, 251,
                              128, 97, 251, 128, 158, 251, 128, 204, 230}},
             Case{TNormalConvention::DirectX, {180, 180, 232, 43, 170, 212, 180, 180, 232, 128, 51, 230, 128, 97, 251, 128, 158, 251,
                                                  128, 158, 251, 128, 97, 251, 128, 51, 230}}}) {
        TExactCounted Exact{Heights3x3, 3};
        TRowsKept Kept;
        TThreadPool Pool(2);
        TNormalMapWriter Writer(Kept, 3, 3, 30, {C.Convention, 2}, {0.75, 0.75, 0.75}, Exact.Function(), 2, Pool);
        // In two pieces, as bands come.
        Writer.WriteRows(HeightBand(std::span(Heights3x3).first(3), 0, 3));
        Writer.WriteRows(HeightBand(std::span(Heights3x3).subspan(3), 1, 3));
        Writer.Finish();
        EXPECT_EQ(Kept.Bytes, C.Expected);
        // Where the normal lies flat in x its red is 127.5, a tie, and at
        // (1, 0) it is 42.5 to within a rounding: those seven pixels were
        // made from the exact heights, each asked for once but the 0 and
        // the 1, which are exact as handed.
        EXPECT_EQ(Exact.Calls, 7);
    }
}

// One row and one column: each pixel is its own neighbour on both sides.
TEST(NormalMapWriter, PointsStraightUpOnAnImageOfOnePixel)
{
    const std::vector<double> One{0.3};
    TExactCounted Exact{One, 1};
    TRowsKept Kept;
    TThreadPool Pool(1);
    TNormalMapWriter Writer(Kept, 1, 1, 4096, {TNormalConvention::OpenGl, 100}, One, Exact.Function(), 1, Pool);
    Writer.WriteRows(HeightBand(One, 0, 1));
    Writer.Finish();
    EXPECT_EQ(Kept.Bytes, (std::vector<std::uint8_t>{128, 128, 255}));
}

// Heights of 0.5 all over lie flat, a red of 127.5: every pixel lies on a
// tie, and is made from the exact heights around it. Each of those is
// computed once for the band and at most once more for the last row, which
// wraps around to the first, whatever the image's height: with the heights
// kept by row number, not by its remainder of 3, whose rows at the top and
// bottom could share a place and be made again for every pixel.
TEST(NormalMapWriter, ComputesEachExactHeightAtMostTwiceAtAnyHeight)
{
    constexpr std::int64_t Width = 7;
    for (const std::int64_t Height : {1, 2, 3, 4, 5, 7}) {
        const std::vector<double> Flat(static_cast<std::size_t>(Width * Height), 0.5);
        std::vector<int> Asked(Flat.size());
        TRowsKept Kept;
        TThreadPool Pool(1);
        TNormalMapWriter Writer(Kept, Width, Height, 30, {}, std::vector<double>(Width, 0.5),
            [&](std::int64_t X, std::int64_t Y) {
                ++Asked[static_cast<std::size_t>(Y * Width + X)];
                return 0.5;
            },
            static_cast<int>(Height), Pool);
        Writer.WriteRows(HeightBand(Flat, 0, Width));
        Writer.Finish();
        EXPECT_EQ(Kept.Bytes.size(), Flat.size() * 3);
        EXPECT_LE(*std::ranges::max_element(Asked), 2) << Height << " rows";
    }
}

TEST(NormalMapWriter, StopsWhenCancelled)
{
    constexpr std::int64_t Width = 1000;
    const std::vector<double> Row(Width, 0.25);
    std::stop_source Cancel;
    TRowsKept Kept;
    TThreadPool Pool(1);
    TNormalMapWriter Writer(Kept, Width, 2, 30, {}, Row, [](std::int64_t, std::int64_t) { return 0.25; }, 1, Pool,
        TRenderCancel(Cancel.get_token()));
    Writer.WriteRows(HeightBand(Row, 0, Width));
    Cancel.request_stop();
    EXPECT_THROW(Writer.WriteRows(HeightBand(Row, 1, Width)), TRenderCancelled);
    EXPECT_TRUE(Kept.Bytes.empty());
}

} // namespace
