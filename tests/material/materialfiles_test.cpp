#include "material/materialfiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MaterialFiles, AreBesideTheMaterialWithTheLibrariesSuffixes)
{
    const TMaterialFiles Files = MaterialFiles("out/my stone.glb", TImageFormat::Exr);
    EXPECT_EQ(Files.Name, "my stone");
    EXPECT_EQ(Files.Color, "out/my stone_Color.png");
    EXPECT_EQ(Files.Normal, "out/my stone_NormalGL.png");
    EXPECT_EQ(Files.Occlusion, "out/my stone_ORM.png");
    EXPECT_EQ(Files.Displacement, "out/my stone_Displacement.exr");
    // The folder's separators as given, on every system.
    EXPECT_EQ(MaterialFiles("c:\\out\\m.glb", TImageFormat::Exr).Color, "c:\\out\\m_Color.png");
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
