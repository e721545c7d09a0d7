#include "app/exportview.h"

#include "imagefile/imageformatnames.h"
#include "render/materialrequest.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// What the Export dialog shows of its choices, with no widget set at all.

namespace {

const TMachine Machine{4, std::uint64_t{8} << 30};

} // namespace

void PrintTo(const TShownFileName &Name, std::ostream *Stream)
{
    *Stream << Name.Text << (Name.Enabled ? "" : " (greyed)");
}

TEST(ExportView, ShowsEveryFilesNameGreyedUnlessChosen)
{
    const TExportView View =
        ExportView({.FileName = "/d/stone.ppm", .Maps = {TMapKind::Albedo, TMapKind::Normal}}, TGltfContainer::Glb, Machine, 7, 3);
    EXPECT_EQ(View.MapName(TMapKind::Albedo), (TShownFileName{"stone.ppm", true}));
    EXPECT_EQ(View.MapName(TMapKind::Height), (TShownFileName{"stone-height.pgm", false}));
    EXPECT_EQ(View.MapName(TMapKind::Normal), (TShownFileName{"stone-normal.ppm", true}));
    EXPECT_EQ(View.MapName(TMapKind::Roughness), (TShownFileName{"stone-roughness.pgm", false}));
    EXPECT_EQ(View.MapName(TMapKind::Occlusion), (TShownFileName{"stone-occlusion.pgm", false}));
    // The .glb holds its images; the displacement is beside it.
    const std::string Displacement = "stone_Displacement." + std::string(ImageFormatName(MaterialDisplacementFormat()));
    EXPECT_EQ(View.MaterialNames, (TShownFileName{"stone.glb, " + Displacement, false}));
}

TEST(ExportView, ShowsTheGltfsImagesBesideItWhenChosen)
{
    const TExportView View = ExportView({.FileName = "/d/c.png", .Material = TGltfContainer::Gltf}, TGltfContainer::Gltf, Machine, 7, 3);
    const std::string Displacement = "c_Displacement." + std::string(ImageFormatName(MaterialDisplacementFormat()));
    EXPECT_EQ(View.MaterialNames, (TShownFileName{"c.gltf, c_Color.png, c_NormalGL.png, c_ORM.png, " + Displacement, true}));
}

TEST(ExportView, ShowsTheOtherSizeBesideTheOneAsked)
{
    // 10 tiles of 256 pixels; an image of 64 pixels has tiles of 6.4.
    EXPECT_EQ(ExportView({.FileName = "/d/p.png"}, TGltfContainer::Glb, Machine, 1, 1).SizeText, "2560 × 2560 pixels");
    const auto OfImageSide = [](int Side) {
        TExportChoices Chosen{.FileName = "/d/p.png"};
        Chosen.Look.ImageSize = TImageSize{Side, Side};
        return Chosen;
    };
    EXPECT_EQ(ExportView(OfImageSide(64), TGltfContainer::Glb, Machine, 1, 1).SizeText, "px, tiles of 6.4 px");
    EXPECT_EQ(ExportView(OfImageSide(2048), TGltfContainer::Glb, Machine, 1, 1).SizeText, "px, tiles of 204.8 px");
}

TEST(ExportView, CaptionsTheSwatchWithTheColoursHex)
{
    TExportChoices Chosen{.FileName = "/d/p.png"};
    Chosen.Look.TileColor = RGBToColor(0x20, 0x40, 0x60);
    EXPECT_EQ(ExportView(Chosen, TGltfContainer::Glb, Machine, 1, 1).TileColorText, "#204060");
}

// Export and Copy command are enabled with a request alone; the problem is
// shown in its place.
TEST(ExportView, OffersARequestOfThePavementShownOrTheProblemInItsPlace)
{
    const TExportView Good = ExportView({.FileName = "/d/p.png"}, TGltfContainer::Glb, Machine, 1234, 5);
    ASSERT_TRUE(Good.Request.has_value());
    EXPECT_FALSE(Good.Problem.has_value());
    EXPECT_EQ(Good.Request->Seed, 1234u);
    EXPECT_EQ(Good.Request->PavementNumber, 5u);
    EXPECT_EQ(Good.Request->Threads, 4);

    const TExportView Bad = ExportView({.FileName = "/d/p.jpg"}, TGltfContainer::Glb, Machine, 1234, 5);
    EXPECT_FALSE(Bad.Request.has_value());
    EXPECT_EQ(Bad.Problem, "the name must end in .png, .ppm or .pgm");
    const TExportView NoFile = ExportView({.FileName = "/d/p.png", .Maps = {}}, TGltfContainer::Glb, Machine, 1234, 5);
    EXPECT_FALSE(NoFile.Request.has_value());
    EXPECT_EQ(NoFile.Problem, "no file is chosen");
}

// A machine of a sixteenth of the memory allows smaller tiles; the size
// asked changes nothing, and choices that cannot be exported have no limit.
TEST(ExportView, LimitsTheTileSizeToTheMemory)
{
    const TExportChoices Chosen{.FileName = "/d/p.png", .Maps = {TMapKind::Albedo, TMapKind::Height, TMapKind::Normal}};
    const std::optional<int> Large = ExportTileSizeLimit(Chosen, Machine);
    const std::optional<int> Small = ExportTileSizeLimit(Chosen, {4, std::uint64_t{512} << 20});
    ASSERT_TRUE(Large && Small);
    EXPECT_GT(*Large, *Small);
    EXPECT_GE(*Small, 1);
    // The size asked does not change the limit.
    TExportChoices Larger = Chosen;
    Larger.Look.TileSize = 4096;
    Larger.Look.ImageSize = TImageSize{64, 64};
    EXPECT_EQ(ExportTileSizeLimit(Larger, Machine), Large);
    EXPECT_EQ(ExportTileSizeLimit({.FileName = "/d/p.jpg"}, Machine), std::nullopt);
}

TEST(ExportView, AsksBeforeReplacingTheFilesThatAreThere)
{
    const TTempDir Dir;
    const TExportChoices Chosen{.FileName = Dir / "p.png", .Maps = {TMapKind::Albedo, TMapKind::Height}, .Material = TGltfContainer::Gltf};
    const TExportView View = ExportView(Chosen, TGltfContainer::Gltf, Machine, 1, 1);
    ASSERT_TRUE(View.Request.has_value());
    EXPECT_EQ(ReplaceQuestion(*View.Request), std::nullopt);
    WriteWholeFile(Dir.Path() / "p-height.png", "kept");
    EXPECT_EQ(ReplaceQuestion(*View.Request), "p-height.png is already there. Replace?");
    WriteWholeFile(Dir.Path() / "p.gltf", "kept");
    WriteWholeFile(Dir.Path() / "p_ORM.png", "kept");
    EXPECT_EQ(ReplaceQuestion(*View.Request), "p-height.png, p_ORM.png, p.gltf are already there. Replace?");
}

TEST(ExportView, ShowsAFileByItsLastPart)
{
    EXPECT_EQ(ShownFileName("/d/e/stone.png"), "stone.png");
    EXPECT_EQ(ShownFileName("stone.png"), "stone.png");
    EXPECT_EQ(ShownFileName("/d/pierre ü.png"), "pierre ü.png");
}
