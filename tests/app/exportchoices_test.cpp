/*
 * Checks how the Export dialog's choices become a render request, with no widgets involved.
 * ExportFileName derives each map's file from the albedo's name, and ExportMaterialName derives
 * the material's file. ExportRequest returns either a TRenderRequest or a std::string in the
 * dialog's words. Parameterised suites cover the naming cases and the refusals. The remaining
 * tests make real entries in a temporary folder (a FIFO, symlinks) so that the checks
 * ExportRequest makes against what is already on disk are exercised.
 */
#include "app/exportchoices.h"

#include "tests/support/casename.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <ostream>

namespace {

// The albedo's, the height, normal, roughness and occlusion maps' names.
struct TNamingCase {
    // The albedo's name as chosen, passed unchanged to ExportFileName for every map.
    std::string FileName;
    // Indexed in the order of the Maps array in the test below, so the first entry is always the
    // chosen name itself.
    std::array<std::string, 5> Expected;
};

// gtest uses this overload to describe a failing parameter; only the chosen name is printed, not
// the five expected ones.
void PrintTo(const TNamingCase &Case, std::ostream *Stream)
{
    *Stream << Case.FileName;
}

class ExportFileNames : public testing::TestWithParam<TNamingCase> {};

TEST_P(ExportFileNames, AddTheMapsSuffixBeforeAnExtensionThatHoldsThem)
{
    const TNamingCase &Case = GetParam();
    // The albedo keeps the chosen name; each other map gets "-height", "-normal" and so on
    // inserted before the last extension, whose case is kept: "/d/Stone.PNG" gives
    // "/d/Stone-height.PNG".
    const std::array Maps{TMapKind::Albedo, TMapKind::Height, TMapKind::Normal, TMapKind::Roughness, TMapKind::Occlusion};
    for (std::size_t Map = 0; Map < Maps.size(); ++Map)
        EXPECT_EQ(ExportFileName(Case.FileName, Maps[Map]), Case.Expected[Map]);
}

// For the netpbm names the map decides the extension, not the choice: "/d/a.ppm" and "/d/a.pgm"
// both give "a-height.pgm" and "a-normal.ppm"; the dot in the folder "d.x" is never taken for an
// extension.
INSTANTIATE_TEST_SUITE_P(Names, ExportFileNames,
    testing::Values(TNamingCase{"/d/pavement.png",
                        {"/d/pavement.png", "/d/pavement-height.png", "/d/pavement-normal.png", "/d/pavement-roughness.png",
                            "/d/pavement-occlusion.png"}},
        TNamingCase{"/d/Stone.PNG", {"/d/Stone.PNG", "/d/Stone-height.PNG", "/d/Stone-normal.PNG", "/d/Stone-roughness.PNG", "/d/Stone-occlusion.PNG"}},
        // A PPM holds no grey and a PGM no R, G, B.
        TNamingCase{"/d/a.ppm", {"/d/a.ppm", "/d/a-height.pgm", "/d/a-normal.ppm", "/d/a-roughness.pgm", "/d/a-occlusion.pgm"}},
        TNamingCase{"/d/a.pgm", {"/d/a.pgm", "/d/a-height.pgm", "/d/a-normal.ppm", "/d/a-roughness.pgm", "/d/a-occlusion.pgm"}},
        // Only the last extension is the file's.
        TNamingCase{"/d.x/a.b.png", {"/d.x/a.b.png", "/d.x/a.b-height.png", "/d.x/a.b-normal.png", "/d.x/a.b-roughness.png", "/d.x/a.b-occlusion.png"}}), PrintedCaseName<TNamingCase>);

// Three cores and 2^40 bytes of memory: Threads is expected to equal Cores, and the memory is far
// above the one case that gives its own, smaller machine.
const TMachine Machine{3, std::uint64_t{1} << 40};

// Every look setting is expected to pass through unchanged into Pavement, and each chosen map into
// one output, in the same order as Maps.
TEST(ExportRequest, HoldsTheFilesChosenOnEveryCore)
{
    TExportChoices Choices{"/d/p.png"};
    Choices.Look.TileSize = 45;
    Choices.Look.TileColor = RGBToColor(0xc8, 0x7d, 0x32);
    Choices.Look.Normal = {TNormalConvention::DirectX, 0.1};
    Choices.Look.SurfaceRoughness = 0.3;
    Choices.Maps = {TMapKind::Albedo, TMapKind::Height, TMapKind::Normal, TMapKind::Roughness, TMapKind::Occlusion};
    TRenderRequest Expected;
    Expected.Pavement.TileSize = 45;
    Expected.Pavement.TileColor = RGBToColor(0xc8, 0x7d, 0x32);
    Expected.Pavement.Normal = {TNormalConvention::DirectX, 0.1};
    Expected.Pavement.SurfaceRoughness = 0.3;
    Expected.Threads = Machine.Cores;
    // The copper tiles' 122 colours fit a palette.
    Expected.Outputs = {{TMapKind::Albedo, "/d/p.png", TImageFormat::Png, TImageColor::Indexed},
        {TMapKind::Height, "/d/p-height.png", TImageFormat::Png, TImageColor::Grey16},
        {TMapKind::Normal, "/d/p-normal.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Roughness, "/d/p-roughness.png", TImageFormat::Png, TImageColor::Grey},
        {TMapKind::Occlusion, "/d/p-occlusion.png", TImageFormat::Png, TImageColor::Grey}};
    const auto Request = ExportRequest(Choices, Machine);
    // The streamed std::get<std::string> is evaluated only when the assertion fails, that is when
    // Request holds the problem text, so it prints that text.
    ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Request)) << std::get<std::string>(Request);
    EXPECT_EQ(std::get<TRenderRequest>(Request), Expected);

    // A grey colour in a PNG stores grey, as paver-render's default does;
    // only the files chosen are written.
    const auto Grey = ExportRequest({.FileName = "/d/p.ppm", .Maps = {TMapKind::Normal}}, Machine);
    ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Grey));
    EXPECT_EQ(std::get<TRenderRequest>(Grey).Outputs,
        std::vector<TRenderOutput>({{TMapKind::Normal, "/d/p-normal.ppm", TImageFormat::Ppm, TImageColor::Rgb}}));
    // Default Maps yield at least one output, and its colour is Grey because the default tile
    // colour is a grey written to a PNG.
    EXPECT_EQ(std::get<TRenderRequest>(ExportRequest({.FileName = "/d/p.png"}, Machine)).Outputs.at(0).Color, TImageColor::Grey);
}

// Problem is a prefix that the returned message must start with, so a case can fix just the
// opening of a message that goes on with computed figures, as "the files need " does.
struct TProblemCase {
    const char *What;
    TExportChoices Choices;
    TMachine Machine;
    std::string Problem;
};

// The problem text identifies the case in gtest's failure output.
void PrintTo(const TProblemCase &Case, std::ostream *Stream)
{
    *Stream << Case.Problem;
}

class ExportProblems : public testing::TestWithParam<TProblemCase> {};

TEST_P(ExportProblems, AreNamedInTheDialogsWords)
{
    const auto Request = ExportRequest(GetParam().Choices, GetParam().Machine);
    ASSERT_TRUE(std::holds_alternative<std::string>(Request));
    const std::string &Problem = std::get<std::string>(Request);
    // If the expected prefix is longer than the message, substr returns the whole message and the
    // comparison fails, as it should.
    EXPECT_EQ(Problem.substr(0, GetParam().Problem.size()), GetParam().Problem);
    // None of paver-render's options.
    EXPECT_EQ(Problem.find("--"), std::string::npos) << Problem;
}

// Choices with only a name; every other member keeps its default.
TExportChoices Named(std::string FileName)
{
    TExportChoices Choices;
    Choices.FileName = std::move(FileName);
    return Choices;
}

// Built in a function because several cases need members changed after construction, which a brace
// list alone cannot express.
std::vector<TProblemCase> ProblemCases()
{
    TExportChoices NoFile = Named("/d/p.png");
    // With no maps and no material there is nothing to write.
    NoFile.Maps.clear();
    // Tiles of 80,000 pixels make a .glb of 4.0 GiB at least (paver-render's
    // own test works it out).
    TExportChoices HugeGlb = Named("/d/p.png");
    // Clearing the maps leaves the material's .glb as the only output whose size could be refused.
    HugeGlb.Maps.clear();
    HugeGlb.Look.TileSize = 80000;
    HugeGlb.Material = TGltfContainer::Glb;
    TExportChoices CopperPgm = Named("/d/p.pgm");
    // A .pgm with the default grey tile colour passes; this non-grey colour cannot be stored in
    // one.
    CopperPgm.Look.TileColor = RGBToColor(0xc8, 0x7d, 0x32);
    // "/d/png" has no dot in its file name at all, while "/d/.png" has nothing before its
    // extension; the two get different messages.
    return {{"another extension", Named("/d/p.jpg"), Machine, "the name must end in .png, .ppm or .pgm"},
        {"no extension", Named("/d/png"), Machine, "the name must end in .png, .ppm or .pgm"},
        {"only an extension", Named("/d/.png"), Machine, "the name is only an extension; give the file a name before it"},
        {"no file", NoFile, Machine, "no file is chosen"},
        {"copper in a PGM", CopperPgm, Machine, "the tile colour #c87d32 is not a grey, which is all a .pgm file holds"},
        {"a megabyte of memory", Named("/d/p.png"), {1, 1 << 20}, "the files need "},
        {"a glb over 4 GiB", HugeGlb, Machine, "the material's .glb file would take 4.0 GiB at least, more than the 4 GiB it can hold; choose a .gltf or a smaller tile size"}};
}

// NamedBy turns each case's What into the generated test's name.
INSTANTIATE_TEST_SUITE_P(Choices, ExportProblems, testing::ValuesIn(ProblemCases()),
    NamedBy<TProblemCase>([](const TProblemCase &Case) { return Case.What; }));

// A name that ends in a separator is a folder's, and names no file, as a
// --material x.gltf/ names none.
TEST(ExportRequest, RefusesAFoldersName)
{
    // "/d/gui.png/" ends in an accepted extension just before the separator and is still read as a
    // folder; choosing a .glb material does not change that.
    for (const char *Name : {"/d/gui/", "/d/gui.png/"}) {
        TExportChoices Choices = Named(Name);
        Choices.Material = TGltfContainer::Glb;
        const auto Request = ExportRequest(Choices, Machine);
        ASSERT_TRUE(std::holds_alternative<std::string>(Request)) << Name;
        EXPECT_EQ(std::get<std::string>(Request), "the name is a folder's; give the file a name in it") << Name;
    }
}

TEST(ExportRequest, RefusesAFileThatIsNotARegularOne)
{
    TTempDir Dir;
    // A named pipe stands where the normal map would be written.
    ASSERT_EQ(mkfifo((Dir / "p-normal.png").c_str(), 0600), 0);
    TExportChoices Choices = Named(Dir / "p.png");
    // The default maps do not include the normal map, so the pipe is not checked and the request
    // succeeds; it is refused only once that map is chosen.
    EXPECT_TRUE(std::holds_alternative<TRenderRequest>(ExportRequest(Choices, Machine)));
    Choices.Maps.push_back(TMapKind::Normal);
    const auto Request = ExportRequest(Choices, Machine);
    ASSERT_TRUE(std::holds_alternative<std::string>(Request));
    EXPECT_EQ(std::get<std::string>(Request), "cannot export to '" + Dir / "p-normal.png" + "': not a regular file");
}

// A map's name that leads to the albedo (a link made by hand) would lose it.
TEST(ExportRequest, RefusesTwoFilesThatAreOne)
{
    TTempDir Dir;
    // The relative target "p.png" resolves within Dir; p.png itself is never created, so the link
    // dangles, and the refusal is still expected.
    std::filesystem::create_symlink("p.png", Dir.Path() / "p-height.png");
    TExportChoices Choices = Named(Dir / "p.png");
    Choices.Maps.push_back(TMapKind::Height);
    const auto Request = ExportRequest(Choices, Machine);
    ASSERT_TRUE(std::holds_alternative<std::string>(Request));
    EXPECT_EQ(std::get<std::string>(Request), "the albedo and the height map would be the same file, '" + Dir / "p-height.png" + "'");
}

// The material is named after the albedo, its images after it; a .glb's
// own images are held in it, and its displacement beside it.
TEST(ExportRequest, NamesTheMaterialAfterTheAlbedo)
{
    // The last extension is replaced whatever it was, .png or .PPM, and the rest of the name is
    // kept.
    EXPECT_EQ(ExportMaterialName("/d.x/a.b.png", TGltfContainer::Gltf), "/d.x/a.b.gltf");
    EXPECT_EQ(ExportMaterialName("/d/Stone.PPM", TGltfContainer::Glb), "/d/Stone.glb");
    TTempDir Dir;
    TExportChoices Choices = Named(Dir / "p.png");
    Choices.Maps.clear();
    Choices.Material = TGltfContainer::Glb;
    const auto Request = ExportRequest(Choices, Machine);
    ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Request)) << std::get<std::string>(Request);
    const TMaterialRequest &Material = *std::get<TRenderRequest>(Request).Material;
    EXPECT_EQ(Material.Destination, Dir / "p.glb");
    // A .glb's request still lists four images: the albedo is held inside the .glb, while the
    // displacement is written beside it with an extension this test leaves open.
    ASSERT_EQ(Material.Images().size(), 4u);
    EXPECT_EQ(Material.Albedo.Destination, Dir / "p_Color.png");
    EXPECT_TRUE(Material.Albedo.Held);
    EXPECT_FALSE(Material.Displacement.Held);
    EXPECT_TRUE(Material.Displacement.Destination.starts_with(Dir / "p_Displacement."));
}

// The albedo chosen and a .gltf's own would be one file through a link.
TEST(ExportRequest, RefusesAMapThatIsTheMaterialsImage)
{
    TTempDir Dir;
    // p_Color.png is the name a .gltf gives its own albedo image, and here it links to the albedo
    // that was chosen.
    std::filesystem::create_symlink("p.png", Dir.Path() / "p_Color.png");
    TExportChoices Choices = Named(Dir / "p.png");
    Choices.Material = TGltfContainer::Gltf;
    const auto Request = ExportRequest(Choices, Machine);
    ASSERT_TRUE(std::holds_alternative<std::string>(Request));
    EXPECT_EQ(std::get<std::string>(Request), "the albedo and the material's albedo would be the same file, '" + Dir / "p_Color.png" + "'");
}

} // namespace
