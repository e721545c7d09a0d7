#include "render/materialrequest.h"

#include "material/materialfiles.h"

TImageFormat MaterialDisplacementFormat()
{
    return TImageFormat::Exr;
}

TImageColor MaterialBaseColor(TImageColor AlbedoColor)
{
    // Godot 3 reads a greyscale PNG as linear, not sRGB, and shows it too
    // light: grey tiles are indexed, their greys the palette, which every
    // importer decodes as colours.
    return AlbedoColor == TImageColor::Grey ? TImageColor::Indexed : AlbedoColor;
}

TMaterialRequest MaterialRequest(const std::string &Path, double TileMetres, TImageColor AlbedoColor, TCompression Compression)
{
    const TImageFormat Displacement = MaterialDisplacementFormat();
    const TMaterialFiles Files = MaterialFiles(Path, Displacement);
    const bool Held = GltfContainerOfPath(Path) == TGltfContainer::Glb;
    const TImageFormat Png = TImageFormat::Png;
    return {Path, TileMetres, {TMapKind::Albedo, Files.Color, Png, MaterialBaseColor(AlbedoColor), Compression, {}, Held},
        {TMapKind::Normal, Files.Normal, Png, TImageColor::Rgb, Compression, TNormalConvention::OpenGl, Held},
        {TMapKind::Orm, Files.Occlusion, Png, TImageColor::Rgb, Compression, {}, Held},
        {TMapKind::Height, Files.Displacement, Displacement, DefaultColor(TMapKind::Height, Displacement, false), Compression}};
}
