#pragma once

#include "render/rendercancel.h"
#include "render/renderrequest.h"
#include "tiles/tilegrid.h"
#include "tiles/tilevariation.h"

#include <cstdint>
#include <vector>

// The maps that a lit preview of a pavement's material takes, in memory,
// Width x Height pixels each, row after row from the top: the albedo as
// R, G, B bytes; the normals as R, G, B bytes in the OpenGL convention; the
// roughness and the occlusion one byte a pixel.
struct TPreviewMaps {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Albedo, Normals, Roughness, Occlusion;
};

// The maps of Grid's pavement in Look, made by the render that writes its
// files, so that each is the file's pixels at Look's tile size: the
// normals in the OpenGL convention whatever Look's (the convention changes
// how a file stores a normal, not the surface); the occlusion map where
// Occlusion, else every pixel fully open to the sky (255), as a material
// without one is lit. On Threads threads; Cancel ends it with
// TRenderCancelled.
TPreviewMaps MakePreviewMaps(const TPavementLook &Look, const TTileGrid &Grid, bool Occlusion, int Threads, const TRenderCancel &Cancel = {},
    const TTileVariation &Variation = {});
