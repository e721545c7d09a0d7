// The displacement's depth against the normal map's relief: the slope of
// the displaced plane, worked from its size in metres, is the slope that
// the normal map shows.
#include "render/materialrequest.h"
#include "render/normalmapwriter.h"
#include "tests/support/heightband.h"
#include "tests/support/rowskept.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(DisplacementMetres, GivesTheSlopeThatTheNormalMapShows)
{
    // One row of 8 pixels rising by 1/8 a pixel, tiles of 16 pixels and
    // 0.3 m: pixel 3's neighbours differ by 2/8 over two pixels.
    constexpr int Width = 8, TileSize = 16;
    constexpr double TileMetres = 0.3;
    std::vector<double> Heights(Width);
    for (int X = 0; X < Width; ++X)
        Heights[static_cast<std::size_t>(X)] = X / 8.0;
    for (const double Relief : {0.5, 2.0, 7.0}) {
        TRowsKept Kept;
        TThreadPool Pool(1);
        TNormalMapWriter Writer(Kept, Width, 1, TileSize, {TNormalConvention::OpenGl, Relief}, Heights,
            [&Heights](std::int64_t X, std::int64_t) { return Heights[static_cast<std::size_t>(X)]; }, 1, Pool);
        Writer.WriteRows(HeightBand(Heights, 0, Width));
        Writer.Finish();
        const double Slope = DisplacementMetres(Relief, TileMetres) * (1 / 8.0) / (TileMetres / TileSize);
        const double ExpectedRed = (1 - Slope / std::sqrt(1 + Slope * Slope)) * 127.5;
        EXPECT_NEAR(Kept.Bytes[3 * 3], ExpectedRed, 0.5) << Relief;
    }
}

} // namespace
