#pragma once

#include "imagefile/imageencoder.h"
#include "material/gltfdocument.h"
#include "platform/runtime/wordtable.h"

#include <optional>
#include <string>
#include <string_view>

// The files of a material NAME.gltf or NAME.glb: beside it, named as
// material libraries name their maps (NAME_Color.png, NAME_NormalGL.png,
// NAME_ORM.png, NAME_Displacement.png or .exr). Paths are UTF-8.
struct TMaterialFiles {
    std::string Name; // NAME, for the material
    std::string Color;
    std::string Normal;
    std::string Occlusion;
    std::string Displacement;
};

// What each image's name adds to NAME, as its file's and as its name in the
// glTF.
inline constexpr std::string_view ColorSuffix = "_Color", NormalSuffix = "_NormalGL", OcclusionSuffix = "_ORM",
                                  DisplacementSuffix = "_Displacement";

// DisplacementFormat: Png or Exr, as the height map is written.
TMaterialFiles MaterialFiles(const std::string &MaterialPath, TImageFormat DisplacementFormat);

// The containers by their files' extensions.
inline constexpr TWordTable<TGltfContainer, 2> GltfContainerExtensions{{
    {".gltf", TGltfContainer::Gltf},
    {".glb", TGltfContainer::Glb},
}};

// The container that Path's extension names (".gltf", ".glb", in either
// case), if it names one.
std::optional<TGltfContainer> GltfContainerOfPath(const std::string &Path);

// Whether Path's file name is a container's extension alone, ".gltf" or
// ".glb" in either case: a hidden file with no extension to the system.
bool IsOnlyGltfExtension(const std::string &Path);

// The material of the other container beside the one at MaterialPath,
// whose displacement (of DisplacementFormat) would be the same file, if one
// is there: "a.gltf" beside "a.glb", in any case of its extension. Its path
// is in MaterialPath's folder as MaterialPath gives it.
std::optional<std::string> MaterialSharingDisplacement(const std::string &MaterialPath, TImageFormat DisplacementFormat);

// The name of the file at Path, as a material's image names it.
std::string FileNameOf(const std::string &Path);
