#include "render/previewmaps.h"

#include "imagefile/memoryimage.h"
#include "render/pavementmaps.h"

#include <vector>

TPreviewMaps MakePreviewMaps(const TPavementLook &Look, const TTileGrid &Grid, bool Occlusion, int Threads, const TRenderCancel &Cancel,
    const TTileVariation &Variation)
{
    TPreviewMaps Maps;
    Maps.Width = static_cast<int>(Look.Width());
    Maps.Height = static_cast<int>(Look.Height());
    TMemoryImage Albedo(RgbRows, Maps.Width, Maps.Height), Normals(RgbRows, Maps.Width, Maps.Height),
        Roughness(GreyRows, Maps.Width, Maps.Height), Occluded(GreyRows, Maps.Width, Maps.Height);
    std::vector<TMapEncoder> Encoders{{TMapKind::Albedo, TImageColor::Rgb, {}, Albedo},
        {TMapKind::Normal, TImageColor::Rgb, TNormalConvention::OpenGl, Normals}, {TMapKind::Roughness, TImageColor::Grey, {}, Roughness}};
    if (Occlusion)
        Encoders.push_back({TMapKind::Occlusion, TImageColor::Grey, {}, Occluded});
    TThreadPool Pool(Threads);
    TPavementMaps(Look, Grid, Variation).Render(Encoders, Pool, [](std::int64_t, std::int64_t) {}, Cancel);
    Maps.Albedo = Albedo.TakeSamples();
    Maps.Normals = Normals.TakeSamples();
    Maps.Roughness = Roughness.TakeSamples();
    Maps.Occlusion = Occlusion ? Occluded.TakeSamples() : std::vector<std::uint8_t>(Maps.Albedo.size() / 3, 255);
    return Maps;
}
