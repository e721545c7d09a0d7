#include "material/materialwriter.h"

#include "imagefile/outputfile.h"
#include "material/materialfiles.h"
#include "tests/material/samplematerial.h"
#include "tests/support/glbfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

TEST(MaterialWriter, PutsTheVeryBytesOfTheMapsInAGlbAlignedAndNamedByItsViews)
{
    for (const auto &[Width, Height] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{40, 33}}) {
        TTempDir Dir;
        const std::string Path = WriteSampleMaterial(Dir.Path(), "stone", TGltfContainer::Glb, Width, Height).string();
        const TGlbFile Glb = ReadGlb(ReadWholeFile(Path));
        // The JSON ends at a brace, padded with spaces.
        EXPECT_EQ(Glb.Json.substr(0, Glb.Json.find_last_not_of(' ') + 1).back(), '}');
        const TMaterialFiles Files = MaterialFiles(Path, TImageFormat::Png);
        for (const std::string &Map : {Files.Color, Files.Normal, Files.Occlusion}) {
            const std::string Bytes = ReadWholeFile(Map);
            const std::size_t At = Glb.Binary.find(Bytes);
            ASSERT_NE(At, std::string::npos) << Map;
            EXPECT_EQ(At % 4, 0u) << Map;
            EXPECT_NE(Glb.Json.find("\"byteOffset\":" + std::to_string(At) + ",\"byteLength\":" + std::to_string(Bytes.size())),
                std::string::npos)
                << Map;
        }
        // The height map is beside it, named, not held.
        EXPECT_EQ(Glb.Binary.find(ReadWholeFile(Files.Displacement)), std::string::npos);
        EXPECT_NE(Glb.Json.find("\"uri\":\"stone_Displacement.png\""), std::string::npos);
        EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"stone.glb", "stone_Color.png", "stone_Displacement.png", "stone_NormalGL.png",
                                     "stone_ORM.png"}));
    }
}

TEST(MaterialWriter, RefersToTheMapsOfAGltfByTheirEncodedNames)
{
    TTempDir Dir;
    const std::string Text = ReadWholeFile(WriteSampleMaterial(Dir.Path(), "my #1", TGltfContainer::Gltf, 3, 2));
    for (const char *Name : {"my%20%231_Color.png", "my%20%231_NormalGL.png", "my%20%231_ORM.png", "my%20%231_Displacement.png"})
        EXPECT_NE(Text.find(std::string("\"uri\":\"") + Name + "\""), std::string::npos) << Name;
    EXPECT_EQ(Dir.Entries().size(), 5u);
}

// Three images that together pass 4 GiB, sparse so that they take no room.
TEST(MaterialWriter, RefusesAGlbOfMoreThan4GiBBeforeWritingAnything)
{
    TTempDir Dir;
    TMaterialDescription Material{"big", 1, 1, {}, {}, {}, "big_Displacement.png", 0.01};
    for (auto [Image, Name] : {std::pair{&Material.Color, "c.png"}, {&Material.Normal, "n.png"}, {&Material.Occlusion, "o.png"}}) {
        *Image = {Name, Dir / Name};
        WriteWholeFile(Dir / Name, "");
        std::filesystem::resize_file(Dir / Name, std::uint64_t{3} << 29);
    }
    std::string Message;
    {
        TOutputFile Output(Dir / "big.glb");
        try {
            WriteMaterial(Output, TGltfContainer::Glb, Material);
        } catch (const std::runtime_error &Error) {
            Message = Error.what();
        }
    }
    EXPECT_NE(Message.find("4 GiB"), std::string::npos) << Message;
    EXPECT_NE(Message.find("big.glb"), std::string::npos) << Message;
    EXPECT_EQ(Dir.Entries(), (std::vector<std::string>{"c.png", "n.png", "o.png"}));
}

TEST(MaterialWriter, NamesAnImageThatCannotBeRead)
{
    TTempDir Dir;
    TMaterialDescription Material{"m", 1, 1, {"m_Color.png", Dir / "missing"}, {"m_NormalGL.png", Dir / "missing"},
        {"m_ORM.png", Dir / "missing"}, "m_Displacement.png", 0.01};
    TOutputFile Output(Dir / "m.glb");
    try {
        WriteMaterial(Output, TGltfContainer::Glb, Material);
        FAIL() << "a missing image was copied";
    } catch (const std::runtime_error &Error) {
        EXPECT_NE(std::string(Error.what()).find("'m_Color.png'"), std::string::npos) << Error.what();
    }
}

} // namespace
