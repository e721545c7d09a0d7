#pragma once

#include "render/materialrequest.h"
#include "render/renderrequest.h"
#include "tests/support/tempdir.h"

#include <vector>

// Every map as its own file in Dir, the height as floats: with a .glb
// material beside them, a render with every writer and encoder at work.
inline std::vector<TRenderOutput> EveryMapOutputs(const TTempDir &Dir)
{
    return {{TMapKind::Albedo, Dir / "a.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Height, Dir / "h.exr", TImageFormat::Exr, TImageColor::Float32},
        {TMapKind::Normal, Dir / "n.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Roughness, Dir / "r.png", TImageFormat::Png, TImageColor::Grey},
        {TMapKind::Occlusion, Dir / "o.png", TImageFormat::Png, TImageColor::Grey}};
}
