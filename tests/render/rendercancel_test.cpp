#include "platform/runtime/randomgenerator.h"
#include "render/bandrenderer.h"
#include "render/materialrequest.h"
#include "render/pavementmaps.h"
#include "render/renderpavement.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stop_token>
#include <string>

namespace {

// Rows 100,000 pixels wide, so that every band is one row: 1,000 x 2 tiles
// of 100 pixels.
constexpr int Columns = 1000, Rows = 2, TileSize = 100;

// Counts the rows it is handed; the first asks for the cancel, if given one.
class TRowCounter final : public TImageEncoder {
public:
    TRowCounter(TRowFormat Format, std::stop_source *Cancel = nullptr) : FRowBytes(RowBytes(Format, Columns * TileSize)), FCancel(Cancel) {}

    void WriteRows(std::span<const std::uint8_t> Rows) override
    {
        if (FCancel)
            FCancel->request_stop();
        Count += static_cast<std::int64_t>(Rows.size() / FRowBytes);
    }
    void Finish() override {}

    std::int64_t Count = 0;

private:
    std::size_t FRowBytes;
    std::stop_source *FCancel;
};

// Cancelled by the albedo's encoder as its first band comes: each band is
// in hand or being rendered as the cancel comes, and none after it is
// begun, so no map takes more than two bands, whichever of them polls.
TEST(RenderCancel, EndsEveryMapWithinTwoBandsOfACancelFromAnEncoder)
{
    TPavementLook Look;
    Look.Columns = Columns;
    Look.Rows = Rows;
    Look.TileSize = TileSize;
    ASSERT_EQ(TBandPlan(Columns, Rows, Look.Scale(), {true, true}).BandRows(), 1);
    TRandomGenerator Generator(1);
    const TTileGrid Grid = TTileGrid::Draw(Generator, Columns, Rows);
    for (const int Threads : {1, 3}) {
        std::stop_source Cancel;
        // The rows each writer hands its encoder: a grey map's a byte a pixel.
        TRowCounter Albedo(RgbRows, &Cancel), Height(Grey16Rows), Normal(RgbRows), Roughness(GreyRows), Occlusion(GreyRows), Orm(RgbRows);
        const std::array<TMapEncoder, 6> Maps{{{TMapKind::Albedo, TImageColor::Rgb, {}, Albedo},
            {TMapKind::Height, TImageColor::Grey16, {}, Height}, {TMapKind::Normal, TImageColor::Rgb, {}, Normal},
            {TMapKind::Roughness, TImageColor::Grey, {}, Roughness}, {TMapKind::Occlusion, TImageColor::Grey, {}, Occlusion},
            {TMapKind::Orm, TImageColor::Rgb, {}, Orm}}};
        TThreadPool Pool(Threads);
        EXPECT_THROW(TPavementMaps(Look, Grid).Render(Maps, Pool, [](std::int64_t, std::int64_t) {}, TRenderCancel(Cancel.get_token())),
            TRenderCancelled);
        for (const TRowCounter *Map : {&Albedo, &Height, &Normal, &Roughness, &Occlusion, &Orm})
            EXPECT_LE(Map->Count, 2) << "on " << Threads << " threads";
    }
}

// Where the render is cancelled: before its first row (as the tiles are
// drawn, so that the writers' own work before the first band must see it),
// or as its first band is done.
struct TCancelCase {
    const char *Name;
    int Columns, TileSize;
    bool FromBandsDone;
};

class RenderCancelPoint : public testing::TestWithParam<TCancelCase> {};

// Every map and the material of a pavement whose writers, uncancelled, work
// for minutes before the first band (two tiles of 99,999 pixels: the
// occlusion makes 10,000 rows of 200,000 pixels again to begin with) or
// between two: the render ends by TRenderCancelled and leaves no file, not
// even a temporary one.
TEST_P(RenderCancelPoint, EndsTheRenderAndLeavesNoFile)
{
    const TCancelCase &Case = GetParam();
    TTempDir Dir;
    TRenderRequest Request;
    Request.Seed = 3;
    Request.Pavement.Columns = Case.Columns;
    Request.Pavement.Rows = 1;
    Request.Pavement.TileSize = Case.TileSize;
    Request.Threads = 2;
    const TImageFormat Floats = MaterialDisplacementFormat();
    Request.Outputs = {{TMapKind::Albedo, Dir / "a.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Height, Dir / (Floats == TImageFormat::Exr ? "h.exr" : "h.png"), Floats,
            Floats == TImageFormat::Exr ? TImageColor::Float32 : TImageColor::Grey16},
        {TMapKind::Normal, Dir / "n.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Roughness, Dir / "r.png", TImageFormat::Png, TImageColor::Grey},
        {TMapKind::Occlusion, Dir / "o.png", TImageFormat::Png, TImageColor::Grey}};
    Request.Material = MaterialRequest(Dir / "m.glb", 1, TImageColor::Rgb, TCompression::Default);
    std::stop_source Cancel;
    // The first word of progress comes once every file is open, before the
    // grid is drawn and any row made.
    EXPECT_THROW(RenderPavement(
                     Request,
                     [&](std::int64_t Done, std::int64_t) {
                         if (Done == (Case.FromBandsDone ? 1 : 0))
                             Cancel.request_stop();
                     },
                     TRenderCancel(Cancel.get_token())),
        TRenderCancelled);
    EXPECT_TRUE(Dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Points, RenderCancelPoint,
    testing::Values(TCancelCase{"BeforeTheFirstRow", 2, 99999, false}, TCancelCase{"AfterTheFirstBand", Columns, TileSize, true}),
    [](const testing::TestParamInfo<TCancelCase> &Info) { return std::string(Info.param.Name); });

} // namespace
