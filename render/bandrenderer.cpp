#include "render/bandrenderer.h"

#include "platform/runtime/processors.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::ptrdiff_t BytesPerPixel = 3;

// Bands of about this size: large enough that a band holds a whole row of
// tiles at the sizes where that pays (the native size's tile cache), small
// enough to stay in the processor's caches on the way to the encoder.
constexpr std::size_t BandTargetBytes = std::size_t{1} << 20;

// One worker's part of a band: columns of tiles, and pixel rows within them.
struct TBandShare {
    int FirstColumn, EndColumn, FirstRow, EndRow;
};

// A band's buffers: pixels and heights, either of them empty.
struct TBandBuffer {
    std::vector<std::uint8_t> Pixels;
    std::vector<double> Heights;
};

void RenderShare(const TTileGrid &Grid, TTileEngine &Engine, int TileRow, const TBandShare &Share, int BandFirstRow,
    std::size_t RowPixels, TBandBuffer &Band, const TRenderCancel &Cancel, const TTileVariation &Variation)
{
    if (Share.FirstRow >= Share.EndRow)
        return;
    // The grid holds its grooves column by column; the band is written
    // fastest across a run of tiles at a time.
    std::array<TGroove, 64> Run;
    const auto FirstRow = static_cast<std::size_t>(Share.FirstRow - BandFirstRow) * RowPixels;
    const auto Stride = static_cast<std::ptrdiff_t>(RowPixels);
    const TTileScale Scale = Engine.Scale();
    for (int Column = Share.FirstColumn; Column < Share.EndColumn;) {
        Cancel.ThrowIfRequested();
        const auto Count = static_cast<std::size_t>(std::min<int>(Share.EndColumn - Column, Run.size()));
        for (std::size_t Tile = 0; Tile < Count; ++Tile)
            Run[Tile] = Grid.At(Column + static_cast<int>(Tile), TileRow);
        const std::size_t First = FirstRow + static_cast<std::size_t>(Scale.FirstPixel(Column));
        const TTilePlace Place{Column, TileRow};
        const int Rows = Share.EndRow - Share.FirstRow;
        if (!Band.Pixels.empty()) {
            std::uint8_t *Pixels = Band.Pixels.data() + First * BytesPerPixel;
            Engine.WriteRows({Run.data(), Count}, Share.FirstRow, Share.EndRow, Pixels, Stride * BytesPerPixel, Place);
            if (!Variation.IsNone())
                Variation.BrightenRows(Column, Count, TileRow, Scale, Rows, Pixels, Stride * BytesPerPixel);
        }
        if (!Band.Heights.empty()) {
            double *Heights = Band.Heights.data() + First;
            Engine.WriteHeights({Run.data(), Count}, Share.FirstRow, Share.EndRow, Heights, Stride, Place);
            if (!Variation.IsNone())
                Variation.LowerHeights(Column, Count, TileRow, Scale, Rows, Heights, Stride);
        }
        Column += static_cast<int>(Count);
    }
}

} // namespace

TBandPlan::TBandPlan(int Columns, int Rows, TTileScale Scale, TBandContents Contents)
    : FRows(Rows), FScale(Scale), FRowPixels(static_cast<std::size_t>(Scale.FirstPixel(Columns))),
      FRowBytes(FRowPixels * ((Contents.Pixels ? BytesPerPixel : 0) + (Contents.Heights ? sizeof(double) : 0))),
      FBandRows(static_cast<int>(std::clamp<std::size_t>(BandTargetBytes / std::max<std::size_t>(FRowBytes, 1), 1,
          static_cast<std::size_t>(Scale.MostTilePixels())))),
      FBandsPerTileRow((Scale.MostTilePixels() - 1) / FBandRows + 1)
{
}

int TBandPlan::EndRow(std::int64_t Band) const
{
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{FirstRow(Band)} + FBandRows, FScale.PixelsOf(TileRow(Band))));
}

int BandWorkers(const TBandPlan &Plan, int Columns, int Threads)
{
    const std::int64_t BandPixels = static_cast<std::int64_t>(Plan.RowPixels()) * Plan.BandRows();
    const std::int64_t Useful = std::min<std::int64_t>(BandPixels / PayingPartPixels, std::max(Columns, Plan.BandRows()));
    return static_cast<int>(std::clamp<std::int64_t>(Useful, 1, UsableThreads(Threads)));
}

void RenderBands(const TTileGrid &Grid, TTileEngine &Engine, TThreadPool &Pool, TBandContents Contents, const TBandSink &TakeBand,
    const TRenderCancel &Cancel, const TTileVariation &Variation)
{
    const TBandPlan Plan(Grid.Columns(), Grid.Rows(), Engine.Scale(), Contents);
    const int Workers = BandWorkers(Plan, Grid.Columns(), Pool.Threads());
    // Parts share a band by columns where there are enough to go round
    // evenly (and tiles are then made once each), else by pixel rows.
    const bool ByColumns = Grid.Columns() >= 4 * Workers || Plan.BandRows() < Workers;
    const std::size_t BandPixels = Plan.RowPixels() * static_cast<std::size_t>(Plan.BandRows());
    std::array<TBandBuffer, 2> Bands;
    for (TBandBuffer &Band : Bands) {
        Band.Pixels.resize(Contents.Pixels ? BandPixels * BytesPerPixel : 0);
        Band.Heights.resize(Contents.Heights ? BandPixels : 0);
    }
    auto BandBuffer = [&Bands](std::int64_t Band) -> TBandBuffer & { return Bands[static_cast<std::size_t>(Band % 2)]; };
    auto Share = [&](int Worker, std::int64_t Band) {
        const int First = Plan.FirstRow(Band), End = Plan.EndRow(Band);
        if (ByColumns)
            return TBandShare{static_cast<int>(std::int64_t{Grid.Columns()} * Worker / Workers),
                static_cast<int>(std::int64_t{Grid.Columns()} * (Worker + 1) / Workers), First, End};
        return TBandShare{0, Grid.Columns(), First + (End - First) * Worker / Workers, First + (End - First) * (Worker + 1) / Workers};
    };

    // Band B is rendered into one buffer while this thread hands band B - 1
    // from the other one to TakeBand.
    for (std::int64_t Band = 0; Band <= Plan.BandCount(); ++Band) {
        TThreadPool::TGroup Rendering(Pool);
        if (Band < Plan.BandCount())
            for (int Worker = 0; Worker < Workers; ++Worker)
                Rendering.Run([&, Worker, Band] {
                    RenderShare(Grid, Engine, Plan.TileRow(Band), Share(Worker, Band), Plan.FirstRow(Band), Plan.RowPixels(), BandBuffer(Band),
                        Cancel, Variation);
                });
        if (Band > 0) {
            const TBandBuffer &Done = BandBuffer(Band - 1);
            const int Rows = std::max(0, Plan.EndRow(Band - 1) - Plan.FirstRow(Band - 1));
            const std::size_t Pixels = Plan.RowPixels() * static_cast<std::size_t>(Rows);
            TakeBand({std::span(Done.Pixels).first(Done.Pixels.empty() ? 0 : Pixels * BytesPerPixel),
                std::span(Done.Heights).first(Done.Heights.empty() ? 0 : Pixels), Plan.ImageRow(Band - 1), Rows});
        }
        Rendering.Wait();
    }
}
