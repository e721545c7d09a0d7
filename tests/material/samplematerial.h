#pragma once

#include "material/gltfdocument.h"

#include <filesystem>
#include <string>

// Writes the material Stem.gltf or Stem.glb into Folder as a render would:
// its four maps (Width x Height PNGs of made-up patterns, written by Paver's
// own encoder) and the material, opened together, the material written
// after the maps from their temporary files, all committed together.
// Returns the material's path.
std::filesystem::path WriteSampleMaterial(const std::filesystem::path &Folder, const std::string &Stem, TGltfContainer Container,
    int Width, int Height);
