#include "material/materialfiles.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/utf8path.h"

TMaterialFiles MaterialFiles(const std::string &MaterialPath, TImageFormat DisplacementFormat)
{
    const std::filesystem::path Path = Utf8Path(MaterialPath);
    const std::string Stem = Utf8Name(Path.stem());
    // The folder as the path gives it, its separators kept.
    const std::string Folder = MaterialPath.substr(0, MaterialPath.size() - Utf8Name(Path.filename()).size());
    const auto Beside = [&](std::string_view Suffix, std::string_view Extension) {
        return Folder + Stem + std::string(Suffix) + "." + std::string(Extension);
    };
    const std::string_view Png = ImageFormatName(TImageFormat::Png);
    return {Stem, Beside(ColorSuffix, Png), Beside(NormalSuffix, Png), Beside(OcclusionSuffix, Png),
        Beside(DisplacementSuffix, ImageFormatName(DisplacementFormat))};
}

std::optional<TGltfContainer> GltfContainerOfPath(const std::string &Path)
{
    return ValueNamed(GltfContainerExtensions, Utf8Name(Utf8Path(Path).extension()));
}

std::string FileNameOf(const std::string &Path)
{
    return Utf8Name(Utf8Path(Path).filename());
}
