#pragma once

#include "render/exactheight.h"
#include "tiles/tilegrid.h"
#include "tiles/tilescale.h"

#include <cstdint>

class TTileEngine;

// Any pixel row of a pavement's heights, made again where a map needs a row
// that it did not keep: as the band renderer makes them, and as the height
// map's 16-bit samples. Rows are made a run of whole tiles at a time.
class TRowHeights {
public:
    // Grid, Engine and Variation must outlive it.
    TRowHeights(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation = TTileVariation::None());

    std::int64_t Width() const;
    std::int64_t Height() const;
    TTileScale Scale() const;
    int TileColumns() const { return FGrid.Columns(); }
    const TExactHeight &Exact() const { return FExact; }

    // The heights of tiles FirstTile to EndTile - 1 of image row Y, each
    // within TTileEngine::HeightError of the exact one.
    void Write(std::int64_t Y, int FirstTile, int EndTile, double *Heights) const;

    // Their samples, THeightMapWriter::Sample of the exact heights; Scratch
    // holds as many heights.
    void WriteSamples(std::int64_t Y, int FirstTile, int EndTile, double *Scratch, std::uint16_t *Samples) const;

private:
    const TTileGrid &FGrid;
    const TTileEngine &FEngine;
    const TTileVariation &FVariation;
    TExactHeight FExact;
};
