#pragma once

#include "platform/runtime/threadpool.h"
#include "render/rendercancel.h"
#include "tiles/tilegrid.h"
#include "tiles/tilescale.h"
#include "tiles/tilevariation.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

class TTileEngine;

// What a band holds: the pixels, the heights, or both.
struct TBandContents {
    bool Pixels = true;
    bool Heights = false;
};

// One band of the pavement: whole rows, top to bottom, from image row
// FirstRow on; each row the image's width of R, G, B bytes, and as
// many heights (each within TTileEngine::HeightError of the exact one), with
// no padding. What was not asked for is empty, and so is all of a band of
// no rows (TBandPlan).
struct TBand {
    std::span<const std::uint8_t> Pixels;
    std::span<const double> Heights;
    std::int64_t FirstRow;
    int Rows;
};
using TBandSink = std::function<void(const TBand &Band)>;

// How a pavement is cut into bands: runs of pixel rows within one row of
// tiles, as many as fit in about a megabyte, so that memory grows with the
// image's width and not with its tiles' size. Every row of tiles has as many
// bands, the tallest's; a shorter row's last may be empty (a row of no
// pixels, where the image has fewer than tiles, has only empty ones).
class TBandPlan {
public:
    TBandPlan(int Columns, int Rows, TTileScale Scale, TBandContents Contents = {});

    // The row's pixels and heights, and their bytes.
    std::size_t RowPixels() const { return FRowPixels; }
    std::size_t RowBytes() const { return FRowBytes; }
    // The most rows a band holds; the last band of a row of tiles may hold fewer.
    int BandRows() const { return FBandRows; }
    std::int64_t BandCount() const { return std::int64_t{FRows} * FBandsPerTileRow; }

    // Band B's row of tiles, its pixel rows within the tiles (none where
    // EndRow is not beyond FirstRow), and its first row in the image.
    int TileRow(std::int64_t Band) const { return static_cast<int>(Band / FBandsPerTileRow); }
    int FirstRow(std::int64_t Band) const { return static_cast<int>(Band % FBandsPerTileRow) * FBandRows; }
    int EndRow(std::int64_t Band) const;
    std::int64_t ImageRow(std::int64_t Band) const { return FScale.FirstPixel(TileRow(Band)) + FirstRow(Band); }

    // What RenderBands holds beside the grid: two bands, one being rendered
    // while the other is taken.
    std::uint64_t MemoryBytes() const { return 2 * std::uint64_t{FRowBytes} * static_cast<std::uint32_t>(FBandRows); }

private:
    int FRows;
    TTileScale FScale;
    std::size_t FRowPixels;
    std::size_t FRowBytes;
    int FBandRows;
    int FBandsPerTileRow;
};

// The parts that each band of Plan is cut into for Threads threads: no more
// than the band has parts of enough pixels to pay.
int BandWorkers(const TBandPlan &Plan, int Columns, int Threads);

// Renders the grid band by band with Engine, each band cut into
// BandWorkers parts that run on Pool, what Contents asks for in one pass, and
// hands the bands to TakeBand in order on the calling thread while Pool
// renders the next one. The pixels do not depend on the thread count. An
// exception from TakeBand or a part stops the work and is rethrown once every
// part has ended; Cancel, polled every run of tiles, throws TRenderCancelled
// so.
// Each tile's pixels and heights are varied as Variation says.
void RenderBands(const TTileGrid &Grid, TTileEngine &Engine, TThreadPool &Pool, TBandContents Contents, const TBandSink &TakeBand,
    const TRenderCancel &Cancel = {}, const TTileVariation &Variation = TTileVariation::None());
