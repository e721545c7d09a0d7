// The material that paver-render writes: its images are the loose maps'
// very bytes, a .glb holds three of them, and nothing else is left.

#include "tests/render/rendererrun.h"
#include "tests/support/glbfile.h"
#include "tests/support/images.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The displacement's extension: floats.
const std::string Displacement = "exr";

// paver-render on a small coloured pavement whose tiles are not square in
// pixels' multiples of anything, "@/" standing for Dir.
TRunResult Render(const TTempDir &Dir, std::vector<std::string> More)
{
    std::vector<std::string> Args{"--seed", "11", "--tiles", "3x2", "--tile-size", "40", "--tile-color", "c87d32", "--relief", "3"};
    for (std::string &Arg : More)
        Args.push_back(Arg.starts_with("@/") ? Dir / Arg.substr(2) : Arg);
    return RunRenderer(Args);
}

TEST(Material, ImagesAreTheLooseMapsBytesAndItsNormalsOpenGls)
{
    TTempDir Dir;
    // The loose normal map in DirectX's convention, the material's in
    // OpenGL's all the same; tiles that differ, as every map has them.
    const TRunResult Run = Render(Dir, {"--variation", "0.3", "--material", "@/m.gltf", "-o", "@/a.png", "--normal", "@/dx.png",
        "--normal-convention", "directx", "--orm", "@/orm.png", "--height", "@/h." + Displacement});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    ASSERT_EQ(Render(Dir, {"--variation", "0.3", "--normal", "@/gl.png"}).ExitCode, 0);
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"a.png", "dx.png", "gl.png", "h." + Displacement, "m.gltf", "m_Color.png",
                                 "m_Displacement." + Displacement, "m_NormalGL.png", "m_ORM.png", "orm.png"}));
    EXPECT_EQ(ReadWholeFile(Dir / "m_Color.png"), ReadWholeFile(Dir / "a.png"));
    EXPECT_EQ(ReadWholeFile(Dir / "m_NormalGL.png"), ReadWholeFile(Dir / "gl.png"));
    EXPECT_NE(ReadWholeFile(Dir / "m_NormalGL.png"), ReadWholeFile(Dir / "dx.png"));
    EXPECT_EQ(ReadWholeFile(Dir / "m_ORM.png"), ReadWholeFile(Dir / "orm.png"));
    EXPECT_EQ(ReadWholeFile(Dir / ("m_Displacement." + Displacement)), ReadWholeFile(Dir / ("h." + Displacement)));
    // The plane is 3 x 2 tiles of 30 cm about its centre, its corners as
    // floats; the groove is 3 of the tile's 30 units deep: 3 x 0.3 / 30 m,
    // 0.029999999999999995 in doubles.
    const std::string Json = ReadWholeFile(Dir / "m.gltf");
    EXPECT_NE(Json.find(R"("min":[-0.44999998807907104,0,-0.30000001192092896],"max":[0.44999998807907104,0,0.30000001192092896])"),
        std::string::npos) << Json;
    EXPECT_NE(Json.find(R"("displacement":{"uri":"m_Displacement.)" + Displacement), std::string::npos) << Json;
    EXPECT_NE(Json.find(R"("depthMetres":0.029999999999999995)"), std::string::npos) << Json;
}

// Occlusion in red, roughness in green, metallic 0 in blue: each the
// sample of its own map, at tile sizes where the occlusion's reach wraps
// the image and where it does not.
TEST(Material, OrmTexturePacksTheOcclusionAndRoughnessMaps)
{
    for (const char *TileSize : {"1", "7", "64"}) {
        TTempDir Dir;
        const TRunResult Run = RunRenderer({"--seed", "5", "--tiles", "4x3", "--tile-size", TileSize, "--relief", "4", "--surface-roughness",
            "0.3", "--orm", Dir / "orm.png", "--occlusion", Dir / "o.png", "--roughness", Dir / "r.png", "-j", "3"});
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        const TImage Orm = ReadPng(Dir / "orm.png").Image, Occlusion = ReadPng(Dir / "o.png").Image, Roughness = ReadPng(Dir / "r.png").Image;
        ASSERT_EQ(Orm.Pixels.size(), Occlusion.Pixels.size());
        std::size_t Differing = 0;
        for (std::size_t Pixel = 0; Pixel < Orm.Pixels.size(); Pixel += 3)
            Differing += Orm.Pixels[Pixel] != Occlusion.Pixels[Pixel] || Orm.Pixels[Pixel + 1] != Roughness.Pixels[Pixel] ||
                Orm.Pixels[Pixel + 2] != 0;
        EXPECT_EQ(Differing, 0u) << "tile size " << TileSize;
    }
}

// Godot 3 reads a greyscale PNG as linear and shows it too light: the base
// colour of grey tiles, the default among them, is indexed, and decodes to
// the grey albedo's pixels, alike or of tiles that differ: the bytes of the
// loose albedo asked for indexed.
TEST(Material, BaseColourOfGreyTilesIsIndexedWithTheGreyAlbedosPixels)
{
    for (const char *Variation : {"0", "0.3"}) {
        for (const char *TileColor : {"808080", "3c3c3c"}) {
            TTempDir Dir;
            const TRunResult Run = RunRenderer({"--seed", "4", "--tiles", "3x2", "--tile-size", "24", "--tile-color", TileColor,
                "--variation", Variation, "--material", Dir / "m.gltf", "-o", Dir / "a.png"});
            ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
            const TPngFile Albedo = ReadPng(Dir / "a.png"), BaseColor = ReadPng(Dir / "m_Color.png");
            EXPECT_EQ(Albedo.Stored, TPngSamples::Grey) << TileColor << " at variation " << Variation;
            EXPECT_EQ(BaseColor.Stored, TPngSamples::Indexed) << TileColor << " at variation " << Variation;
            EXPECT_EQ(BaseColor.Image, Albedo.Image) << TileColor << " at variation " << Variation;
            ASSERT_EQ(RunRenderer({"--seed", "4", "--tiles", "3x2", "--tile-size", "24", "--tile-color", TileColor, "--variation", Variation,
                          "--color", "indexed", "-o", Dir / "indexed.png"})
                          .ExitCode,
                0);
            EXPECT_EQ(ReadWholeFile(Dir / "m_Color.png"), ReadWholeFile(Dir / "indexed.png")) << TileColor << " at variation " << Variation;
        }
    }
}

// A .glb holds the albedo, the normals and the ORM texture, the bytes of
// the loose maps; only the displacement is beside it, and no temporary
// file is left.
TEST(Material, GlbHoldsItsImagesAndLeavesOnlyTheDisplacementBesideIt)
{
    TTempDir Dir;
    ASSERT_EQ(Render(Dir, {"--material", "@/m.glb", "--tile-metres", "0.25"}).ExitCode, 0);
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"m.glb", "m_Displacement." + Displacement}));
    ASSERT_EQ(Render(Dir, {"--material", "@/loose.gltf"}).ExitCode, 0);
    const TGlbFile Glb = ReadGlb(ReadWholeFile(Dir / "m.glb"));
    EXPECT_NE(Glb.Json.find(R"("max":[0.375,0,0.25])"), std::string::npos) << Glb.Json;
    EXPECT_NE(Glb.Json.find(R"("depthMetres":0.025)"), std::string::npos) << Glb.Json;
    const std::string &Binary = Glb.Binary;
    // Each image at a 4-byte boundary, in the order the JSON lists them.
    std::size_t After = 0;
    for (const char *Image : {"loose_Color.png", "loose_NormalGL.png", "loose_ORM.png"}) {
        const std::string Bytes = ReadWholeFile(Dir / Image);
        const std::size_t At = Binary.find(Bytes, After);
        ASSERT_NE(At, std::string::npos) << Image;
        EXPECT_EQ(At % 4, 0u) << Image;
        After = At + Bytes.size();
    }
    EXPECT_EQ(Binary.size() - After, (4 - After % 4) % 4);
}

// A material that cannot be written leaves none of its files, nor the
// others of the run.
TEST(Material, ThatCannotBeWrittenLeavesNoFile)
{
    TTempDir Dir;
    const TRunResult Run = Render(Dir, {"-o", "@/a.png", "--material", "@/missing/m.gltf"});
    EXPECT_EQ(Run.ExitCode, 1) << Run.Err;
    EXPECT_NE(Run.Err.find("missing"), std::string::npos) << Run.Err;
    EXPECT_TRUE(Dir.Entries().empty());
}

#ifndef _WIN32
// A .glb's images are made under temporary names of the .glb's own: a
// pipe that has one's name is neither written nor waited on, and stays.
TEST(Material, GlbWritesBesideAPipeThatHasTheNameOfAnImageItHolds)
{
    TTempDir Dir;
    ASSERT_EQ(mkfifo((Dir / "m_ORM.png").c_str(), 0600), 0);
    const TRunResult Run = Render(Dir, {"--material", "@/m.glb"});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"m.glb", "m_Displacement." + Displacement, "m_ORM.png"}));
    EXPECT_TRUE(std::filesystem::is_fifo(Dir / "m_ORM.png"));
}
#endif

} // namespace
