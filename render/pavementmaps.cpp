#include "render/pavementmaps.h"

#include "render/bandrenderer.h"
#include "render/mapwriter.h"
#include "render/rowheights.h"
#include "render/workerpool.h"

#include <algorithm>
#include <memory>
#include <vector>

TPavementMaps::TPavementMaps(const TPavementLook &Look, const TTileGrid &Grid, const TTileVariation &Variation)
    : FLook(Look), FGrid(Grid), FEngine(Look.Scale(), Look.TileColor), FVariation(Variation)
{
}

void TPavementMaps::Render(std::span<const TMapEncoder> Maps, int Threads, const TBandsDone &BandsDone, const TRenderCancel &Cancel)
{
    const auto FromHeights = [](const TMapEncoder &Map) { return MapKindInfo(Map.Map).FromHeights; };
    const TBandContents Contents{!std::ranges::all_of(Maps, FromHeights), std::ranges::any_of(Maps, FromHeights)};
    const TBandPlan Plan(FLook.Columns, FLook.Rows, FLook.Scale(), Contents);
    const TRowHeights Rows(FGrid, FEngine, FVariation);
    std::vector<std::unique_ptr<TMapWriter>> Writers;
    for (const TMapEncoder &Map : Maps)
        Writers.push_back(MapKindInfo(Map.Map).MakeWriter(
            {Map.Encoder, Map.Color, Map.Convention, FLook, FGrid, FEngine, FVariation, Rows, Plan.BandRows(), Threads, Cancel}));

    const std::int64_t Bands = Plan.BandCount();
    std::int64_t Done = 0;
    BandsDone(Done, Bands);
    // The maps take each band side by side, as many at once as there are
    // threads: one map's work no longer waits for another's.
    const int Parts = std::clamp(static_cast<int>(Writers.size()), 1, Threads);
    TWorkerPool MapWorkers(Parts, "file-writing");
    RenderBands(FGrid, FEngine, Threads, Contents, [&](const TBand &Band) {
        // A shorter row of tiles' last band may hold no row.
        if (Band.Rows > 0)
            MapWorkers.Run(Parts, [&](int Part) {
                for (std::size_t Index = static_cast<std::size_t>(Part); Index < Writers.size(); Index += static_cast<std::size_t>(Parts))
                    Writers[Index]->WriteRows(Band);
            });
        BandsDone(++Done, Bands);
    }, Cancel, FVariation);
    for (const std::unique_ptr<TMapWriter> &Writer : Writers)
        Writer->Finish();
}
