/*
 * Checks that the maps MakePreviewMaps builds in memory for a look and a tile grid match, pixel
 * for pixel, the files a full render writes of the same grid, and that a cancel requested
 * beforehand ends it with TRenderCancelled. Each look is one parameter case; the full render goes
 * through RenderPavement to PNM files in a temporary folder, which are parsed back for comparison.
 */
#include "render/previewmaps.h"

#include "platform/runtime/random.h"
#include "render/renderpavement.h"
#include "tests/support/casename.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>

namespace {

struct TPreviewCase {
    const char *What;
    TPavementLook Look;
};

class PreviewMaps : public testing::TestWithParam<TPreviewCase> {};

// Each map is the pixels of the file that paver-render's own render writes
// of the same tiles, but for the normals, which are the OpenGL file's
// whatever the convention asked.
TEST_P(PreviewMaps, AreTheFilesOfTheRender)
{
    // Copied, since the request below changes its copy's convention while MakePreviewMaps keeps
    // the case's own.
    TPavementLook Look = GetParam().Look;
    TRandomGenerator Generator(2024);
    const TTileGrid Grid = TTileGrid::Draw(Generator, Look.Columns, Look.Rows);
    // The two calls differ in the flag and the number after the grid; the flag's false run is the
    // one without occlusion.
    const TPreviewMaps Maps = MakePreviewMaps(Look, Grid, true, 2);
    const TPreviewMaps Open = MakePreviewMaps(Look, Grid, false, 1);

    TTempDir Dir;
    TRenderRequest Request;
    Request.Pavement = Look;
    // Forced so that the written normals are comparable to the preview's, even in the DirectX
    // case.
    Request.Pavement.Normal.Convention = TNormalConvention::OpenGl;
    Request.Outputs = {{TMapKind::Albedo, Dir / "a.ppm", TImageFormat::Ppm, TImageColor::Rgb},
        {TMapKind::Normal, Dir / "n.ppm", TImageFormat::Ppm, TImageColor::Rgb},
        {TMapKind::Roughness, Dir / "r.pgm", TImageFormat::Pgm, TImageColor::Grey},
        {TMapKind::Occlusion, Dir / "o.pgm", TImageFormat::Pgm, TImageColor::Grey}};
    // Progress is ignored here.
    RenderPavement(Request, Grid, [](std::int64_t, std::int64_t) {});

    const int Width = Look.Columns * Look.TileSize, Height = Look.Rows * Look.TileSize;
    ASSERT_EQ(Maps.Width, Width);
    ASSERT_EQ(Maps.Height, Height);
    EXPECT_EQ((TImage{Width, Height, Maps.Albedo}), ParsePnm(ReadWholeFile(Dir / "a.ppm")));
    EXPECT_EQ((TImage{Width, Height, Maps.Normals}), ParsePnm(ReadWholeFile(Dir / "n.ppm")));
    // The grey files are one sample a pixel, so the preview's grey maps are widened to the parsed
    // image's form before comparing.
    EXPECT_EQ(RgbOfGrey(Width, Height, Maps.Roughness.data()), ParsePnm(ReadWholeFile(Dir / "r.pgm")));
    EXPECT_EQ(RgbOfGrey(Width, Height, Maps.Occlusion.data()), ParsePnm(ReadWholeFile(Dir / "o.pgm")));

    // Without the occlusion map nothing is occluded, and the rest is the same.
    EXPECT_EQ(Open.Occlusion, std::vector<std::uint8_t>(Maps.Roughness.size(), 255));
    EXPECT_EQ(Open.Albedo, Maps.Albedo);
    EXPECT_EQ(Open.Normals, Maps.Normals);
    EXPECT_EQ(Open.Roughness, Maps.Roughness);
}

// Builds a look from the fields the cases vary, the rest left at their defaults.
TPavementLook LookOf(int Columns, int Rows, int TileSize, TGraphicsColor Color, TNormalSettings Normal, double Roughness)
{
    TPavementLook Look;
    Look.Columns = Columns;
    Look.Rows = Rows;
    Look.TileSize = TileSize;
    Look.TileColor = Color;
    Look.Normal = Normal;
    Look.SurfaceRoughness = Roughness;
    return Look;
}

// Named by each case's What, so a failure names the look.
INSTANTIATE_TEST_SUITE_P(Looks, PreviewMaps,
    testing::Values(TPreviewCase{"the window's pavement at 40 pixels", LookOf(10, 10, 40, PrimaryColor, {}, 0.65)},
        TPreviewCase{"copper, DirectX, deep, smooth", LookOf(3, 2, 17, RGBToColor(0xc8, 0x7d, 0x32), {TNormalConvention::DirectX, 6}, 0.2)},
        TPreviewCase{"flat tiles of one pixel", LookOf(4, 5, 1, PrimaryColor, {TNormalConvention::OpenGl, 0}, 1)}),
    NamedBy<TPreviewCase>([](const TPreviewCase &Case) { return Case.What; }));

TEST(PreviewMaps, StopWhenCancelled)
{
    TRandomGenerator Generator(1);
    const TTileGrid Grid = TTileGrid::Draw(Generator, 10, 10);
    std::stop_source Cancel;
    // Requested before the call, so the first check for a cancel throws.
    Cancel.request_stop();
    TPavementLook Look;
    Look.TileSize = 40;
    EXPECT_THROW(MakePreviewMaps(Look, Grid, true, 1, TRenderCancel(Cancel.get_token())), TRenderCancelled);
}

} // namespace
