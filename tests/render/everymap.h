#pragma once

#include "render/materialrequest.h"
#include "render/renderrequest.h"
#include "tests/support/tempdir.h"

#include <vector>

// Every map as its own file in Dir, the height as floats where OpenEXR is
// built in: with a .glb material beside them, a render with every writer
// and encoder at work.
inline std::vector<TRenderOutput> EveryMapOutputs(const TTempDir &Dir)
{
    const TImageFormat Floats = MaterialDisplacementFormat();
    return {{TMapKind::Albedo, Dir / "a.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Height, Dir / (Floats == TImageFormat::Exr ? "h.exr" : "h.png"), Floats,
            Floats == TImageFormat::Exr ? TImageColor::Float32 : TImageColor::Grey16},
        {TMapKind::Normal, Dir / "n.png", TImageFormat::Png, TImageColor::Rgb},
        {TMapKind::Roughness, Dir / "r.png", TImageFormat::Png, TImageColor::Grey},
        {TMapKind::Occlusion, Dir / "o.png", TImageFormat::Png, TImageColor::Grey}};
}
