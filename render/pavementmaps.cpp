#include "render/pavementmaps.h"

#include "render/bandrenderer.h"
#include "render/mapwriter.h"
#include "render/rowheights.h"

#include <algorithm>
#include <memory>
#include <vector>

TPavementMaps::TPavementMaps(const TPavementLook &Look, const TTileGrid &Grid, const TTileVariation &Variation)
    : FLook(Look), FGrid(Grid), FEngine(Look.Scale(), Look.TileColor), FVariation(Variation)
{
}

void TPavementMaps::Render(std::span<const TMapEncoder> Maps, TThreadPool &Pool, const TBandsDone &BandsDone, const TRenderCancel &Cancel)
{
    const auto FromHeights = [](const TMapEncoder &Map) { return MapKindInfo(Map.Map).FromHeights; };
    const TBandContents Contents{!std::all_of(Maps.begin(), Maps.end(), FromHeights), std::any_of(Maps.begin(), Maps.end(), FromHeights)};
    const TBandPlan Plan(FLook.Columns, FLook.Rows, FLook.Scale(), Contents);
    const TRowHeights Rows(FGrid, FEngine, FVariation);
    std::vector<std::unique_ptr<TMapWriter>> Writers;
    for (const TMapEncoder &Map : Maps)
        Writers.push_back(MapKindInfo(Map.Map).MakeWriter(
            {Map.Encoder, Map.Color, Map.Convention, FLook, FGrid, FEngine, FVariation, Rows, Plan.BandRows(), Pool, Cancel}));

    const std::int64_t Bands = Plan.BandCount();
    std::int64_t Done = 0;
    BandsDone(Done, Bands);
    // The maps take each band side by side, each a task of the pool: one
    // map's work does not wait for another's.
    RenderBands(FGrid, FEngine, Pool, Contents, [&](const TBand &Band) {
        // A shorter row of tiles' last band may hold no row.
        if (Band.Rows > 0)
            Pool.Run(static_cast<int>(Writers.size()), [&](int Index) { Writers[static_cast<std::size_t>(Index)]->WriteRows(Band); });
        BandsDone(++Done, Bands);
    }, Cancel, FVariation);
    // The last rows of each map, side by side too.
    Pool.Run(static_cast<int>(Writers.size()), [&](int Index) { Writers[static_cast<std::size_t>(Index)]->Finish(); });
}
