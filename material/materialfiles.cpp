/*
 * Derives the paths of a material's image files from its .gltf or .glb path, and finds a sibling
 * file of the other container whose displacement map would be the same file. Paths stay UTF-8
 * strings. The folder is kept as the caller wrote it, by cutting the file name off the given path
 * rather than rebuilding it.
 */
#include "material/materialfiles.h"

#include "imagefile/destinationidentity.h"
#include "imagefile/imageformatnames.h"
#include "platform/runtime/utf8path.h"

#include <filesystem>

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

namespace {

constexpr std::string_view GltfExtension = "gltf", GlbExtension = "glb";

} // namespace

std::optional<TGltfContainer> GltfContainerOfPath(const std::string &Path)
{
    return ValueNamed(GltfContainerExtensions, Utf8Name(Utf8Path(Path).extension()));
}

bool IsOnlyGltfExtension(const std::string &Path)
{
    return IsOnlyExtension(Path, GltfExtension) || IsOnlyExtension(Path, GlbExtension);
}

std::optional<std::string> MaterialSharingDisplacement(const std::string &MaterialPath, TImageFormat DisplacementFormat)
{
    const std::filesystem::path Path = Utf8Path(MaterialPath);
    const std::optional<TGltfContainer> Own = GltfContainerOfPath(MaterialPath);
    const std::string Folder = MaterialPath.substr(0, MaterialPath.size() - Utf8Name(Path.filename()).size());
    const TDestinationIdentity Displacement = DestinationIdentity(MaterialFiles(MaterialPath, DisplacementFormat).Displacement);
    std::error_code Error;
    // An empty Folder lists the current directory. A listing error ends the loop and gives no
    // match.
    for (std::filesystem::directory_iterator Entry(Folder.empty() ? std::filesystem::path(".") : Utf8Path(Folder), Error), End;
         !Error && Entry != End; Entry.increment(Error)) {
        const std::string Other = Folder + Utf8Name(Entry->path().filename());
        const std::optional<TGltfContainer> Container = GltfContainerOfPath(Other);
        std::error_code Unknown;
        // Files of MaterialPath's own container, itself included, are skipped. An error while
        // checking the entry's type counts as not a regular file.
        if (Container && Container != Own && Entry->is_regular_file(Unknown) &&
            SameDestination(DestinationIdentity(MaterialFiles(Other, DisplacementFormat).Displacement), Displacement))
            return Other;
    }
    return std::nullopt;
}

std::string FileNameOf(const std::string &Path)
{
    return Utf8Name(Utf8Path(Path).filename());
}
