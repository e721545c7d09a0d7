#include "render/pavementmaps.h"

#include "render/bandrenderer.h"
#include "render/exactheight.h"
#include "render/heightmapwriter.h"
#include "render/normalmapwriter.h"
#include "render/occlusionmapwriter.h"
#include "render/ormmapwriter.h"
#include "render/roughnessmapwriter.h"
#include "render/rowheights.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The heights of the image's last pixel row, which the normals of its first
// row take as the row above.
std::vector<double> LastRowHeights(const TRowHeights &Rows)
{
    std::vector<double> Heights(static_cast<std::size_t>(Rows.Width()));
    Rows.Write(Rows.Height() - 1, 0, Rows.TileColumns(), Heights.data());
    return Heights;
}

// The writer of one map's samples; the albedo's rows go straight to its
// encoder.
struct TMapWriter {
    TImageEncoder *Encoder = nullptr;
    std::optional<THeightMapWriter> Heights;
    std::optional<TNormalMapWriter> Normals;
    std::optional<TRoughnessMapWriter> Roughness;
    std::optional<TOcclusionMapWriter> Occlusion;
    std::optional<TOrmMapWriter> Orm;
};

} // namespace

TPavementMaps::TPavementMaps(const TPavementLook &Look, const TTileGrid &Grid, const TTileVariation &Variation)
    : FLook(Look), FGrid(Grid), FEngine(Look.Scale(), Look.TileColor), FVariation(Variation)
{
}

void TPavementMaps::Render(std::span<const TMapEncoder> Maps, TThreadPool &Pool, const TBandsDone &BandsDone, const TRenderCancel &Cancel)
{
    const std::int64_t Width = FLook.Width(), Height = FLook.Height();
    const auto FromHeights = [](const TMapEncoder &Map) { return MapKindInfo(Map.Map).FromHeights; };
    const TBandContents Contents{!std::ranges::all_of(Maps, FromHeights), std::ranges::any_of(Maps, FromHeights)};
    const TBandPlan Plan(FLook.Columns, FLook.Rows, FLook.Scale(), Contents);
    const TRowHeights Rows(FGrid, FEngine, FVariation);
    std::vector<TMapWriter> Writers(Maps.size());
    for (std::size_t Index = 0; Index < Maps.size(); ++Index) {
        const TMapEncoder &Map = Maps[Index];
        TMapWriter &Writer = Writers[Index];
        Writer.Encoder = &Map.Encoder;
        switch (Map.Map) {
        case TMapKind::Albedo:
            break;
        case TMapKind::Height:
            Writer.Heights.emplace(Map.Encoder, Width, ExactHeightOf(FGrid, FEngine, FVariation), Map.Color);
            break;
        case TMapKind::Normal:
            Writer.Normals.emplace(Map.Encoder, Width, Height, FLook.Scale().PixelsPerTile(),
                TNormalSettings{Map.Convention.value_or(FLook.Normal.Convention), FLook.Normal.Relief}, LastRowHeights(Rows),
                ExactHeightOf(FGrid, FEngine, FVariation), Plan.BandRows(), Pool, Cancel, TileTopsOf(FGrid, FEngine, FVariation));
            break;
        case TMapKind::Roughness:
            Writer.Roughness.emplace(Map.Encoder, Width, FLook.SurfaceRoughness, ExactHeightOf(FGrid, FEngine, FVariation));
            break;
        case TMapKind::Occlusion:
            Writer.Occlusion.emplace(Map.Encoder, Rows, FLook.Normal.Relief, Pool, Cancel);
            break;
        case TMapKind::Orm:
            Writer.Orm.emplace(Map.Encoder, Rows, FLook.Normal.Relief, FLook.SurfaceRoughness, Pool, Cancel);
            break;
        }
    }

    const std::int64_t Bands = Plan.BandCount();
    std::int64_t Done = 0;
    BandsDone(Done, Bands);
    // The maps take each band side by side, each a task of the pool: one
    // map's work does not wait for another's.
    RenderBands(FGrid, FEngine, Pool, Contents, [&](const TBand &Band) {
        // A shorter row of tiles' last band may hold no row.
        if (Band.Rows > 0)
            Pool.Run(static_cast<int>(Writers.size()), [&](int Index) {
                TMapWriter &Writer = Writers[static_cast<std::size_t>(Index)];
                if (Writer.Heights)
                    Writer.Heights->WriteRows(Band.Heights, Band.FirstRow);
                else if (Writer.Normals)
                    Writer.Normals->WriteRows(Band.Heights, Band.FirstRow);
                else if (Writer.Roughness)
                    Writer.Roughness->WriteRows(Band.Heights, Band.FirstRow);
                else if (Writer.Occlusion)
                    Writer.Occlusion->WriteRows(Band.Heights, Band.FirstRow);
                else if (Writer.Orm)
                    Writer.Orm->WriteRows(Band.Heights, Band.FirstRow);
                else
                    Writer.Encoder->WriteRows(Band.Pixels);
            });
        BandsDone(++Done, Bands);
    }, Cancel, FVariation);
    // The last rows of each map, side by side too.
    Pool.Run(static_cast<int>(Writers.size()), [&](int Index) {
        TMapWriter &Writer = Writers[static_cast<std::size_t>(Index)];
        if (Writer.Normals)
            Writer.Normals->Finish();
        if (Writer.Occlusion)
            Writer.Occlusion->Finish();
        if (Writer.Orm)
            Writer.Orm->Finish();
    });
}
