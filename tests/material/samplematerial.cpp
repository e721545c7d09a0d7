#include "tests/material/samplematerial.h"

#include "imagefile/outputfilegroup.h"
#include "material/materialfiles.h"
#include "material/materialwriter.h"
#include "platform/runtime/utf8path.h"

#include <cstdint>
#include <vector>

namespace {

// A Width x Height PNG of a pattern that differs with Seed.
void WritePattern(TOutputFile &Output, int Width, int Height, TImageColor Color, int Seed)
{
    const auto Encoder = StartImage(TImageFormat::Png, Output, Width, Height, {Color});
    std::vector<std::uint8_t> Row(RowBytes(ImpliedRows(Color), Width));
    for (int Y = 0; Y < Height; ++Y) {
        for (std::size_t Byte = 0; Byte < Row.size(); ++Byte)
            Row[Byte] = static_cast<std::uint8_t>(Byte * 7 + static_cast<std::size_t>(Y * 13 + Seed * 41));
        Encoder->WriteRows(Row);
    }
    Encoder->Finish();
}

} // namespace

std::filesystem::path WriteSampleMaterial(const std::filesystem::path &Folder, const std::string &Stem, TGltfContainer Container,
    int Width, int Height)
{
    const std::string Path = Utf8Name(Folder / Utf8Path(Stem + (Container == TGltfContainer::Glb ? ".glb" : ".gltf")));
    const TMaterialFiles Files = MaterialFiles(Path, TImageFormat::Png);
    enum { Color, Normal, Occlusion, Displacement, Material };
    TOutputFileGroup Group({Files.Color, Files.Normal, Files.Occlusion, Files.Displacement, Path});
    WritePattern(Group[Color], Width, Height, TImageColor::Rgb, 1);
    WritePattern(Group[Normal], Width, Height, TImageColor::Rgb, 2);
    WritePattern(Group[Occlusion], Width, Height, TImageColor::Rgb, 3);
    WritePattern(Group[Displacement], Width, Height, TImageColor::Grey16, 4);
    for (int Map = Color; Map < Material; ++Map)
        Group[static_cast<std::size_t>(Map)].Close();
    const auto Image = [&](const std::string &File, int Map) {
        return TMaterialImage{FileNameOf(File), Group[static_cast<std::size_t>(Map)].TemporaryPath()};
    };
    const TMaterialDescription Description{Files.Name, Width * 0.01, Height * 0.01, Image(Files.Color, Color), Image(Files.Normal, Normal),
        Image(Files.Occlusion, Occlusion), FileNameOf(Files.Displacement), 0.004};
    WriteMaterial(Group[Material], Container, Description);
    Group.Commit();
    return Utf8Path(Path);
}
