#pragma once

#include "render/renderrequest.h"
#include "tiles/groove.h"

#include <string>

// The format of a material's displacement: OpenEXR's floats, which engines
// keep at full precision.
TImageFormat MaterialDisplacementFormat();

// How a material stores an albedo asked to be stored as AlbedoColor: as
// that, but a grey one indexed, as Godot 3 reads a greyscale PNG as linear.
TImageColor MaterialBaseColor(TImageColor AlbedoColor);

// The material at Path, NAME.gltf or NAME.glb (GltfContainerOfPath must
// name its container): its images named as MaterialFiles names them, a
// .glb's albedo, normals and ORM texture held in it, the displacement beside
// it; every PNG compressed as Compression asks, the albedo stored as
// MaterialBaseColor(AlbedoColor).
TMaterialRequest MaterialRequest(const std::string &Path, double TileMetres, TImageColor AlbedoColor, TCompression Compression);

// The depth in metres from height 0 to height 1 of tiles TileMetres wide
// whose normal map was made with Relief (TNormalSettings::Relief: the
// depth in units of the tile's TileUnits), so that displacement and normals
// show the same relief.
inline double DisplacementMetres(double Relief, double TileMetres)
{
    return Relief * TileMetres / TileUnits;
}
