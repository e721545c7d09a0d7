#pragma once

#include "material/materialdescription.h"
#include "material/planemesh.h"

#include <array>
#include <cstdint>
#include <string>

// A glTF asset as one .gltf file of JSON, or one .glb file that holds its
// JSON and binary data.
enum class TGltfContainer { Gltf, Glb };

// Where a GLB's binary chunk holds the plane's geometry, first, and the
// three images, each 4-byte aligned as the geometry is.
struct TGlbLayout {
    std::array<std::uint64_t, 3> Offsets; // Color, Normal, Occlusion
    std::array<std::uint64_t, 3> Sizes;
    std::uint64_t Bytes; // of the chunk's data, its padding included
};

TGlbLayout GlbLayout(const TPlaneMesh &Mesh, const std::array<std::uint64_t, 3> &ImageSizes);

// The asset's JSON: one scene of one node of the plane's mesh, its one
// material of the three textures (base colour, normals, and occlusion,
// roughness and metallic packed in one), repeating, filtered linearly with
// mipmaps. A .gltf holds the geometry as a data URI and refers to the images
// by their names; a .glb's Layout places both in its binary chunk.
std::string GltfJson(const TMaterialDescription &Material, const TPlaneMesh &Mesh, TGltfContainer Container,
    const TGlbLayout &Layout = {});
