#include "material/materialfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A path as the system reads it, whichever separator it has.
std::filesystem::path Path(const std::string &Name)
{
    return Name;
}

TEST(MaterialFiles, AreBesideTheMaterialWithTheLibrariesSuffixes)
{
    const TMaterialFiles Files = MaterialFiles("out/my stone.glb", TImageFormat::Exr);
    EXPECT_EQ(Files.Name, "my stone");
    EXPECT_EQ(Path(Files.Color), Path("out/my stone_Color.png"));
    EXPECT_EQ(Path(Files.Normal), Path("out/my stone_NormalGL.png"));
    EXPECT_EQ(Path(Files.Occlusion), Path("out/my stone_ORM.png"));
    EXPECT_EQ(Path(Files.Displacement), Path("out/my stone_Displacement.exr"));
    EXPECT_EQ(MaterialFiles("a.gltf", TImageFormat::Png).Displacement, "a_Displacement.png");
    EXPECT_EQ(FileNameOf("out/my stone_ORM.png"), "my stone_ORM.png");
}

TEST(MaterialFiles, TellTheContainerByTheExtensionInEitherCase)
{
    EXPECT_EQ(GltfContainerOfPath("a.gltf"), TGltfContainer::Gltf);
    EXPECT_EQ(GltfContainerOfPath("dir.glb/a.GLTF"), TGltfContainer::Gltf);
    EXPECT_EQ(GltfContainerOfPath("a.Glb"), TGltfContainer::Glb);
    EXPECT_EQ(GltfContainerOfPath("a.png"), std::nullopt);
    EXPECT_EQ(GltfContainerOfPath("glb"), std::nullopt);
}

} // namespace
