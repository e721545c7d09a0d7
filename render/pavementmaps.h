#pragma once

#include "imagefile/imageencoder.h"
#include "platform/runtime/threadpool.h"
#include "render/mapkinds.h"
#include "render/rendercancel.h"
#include "render/renderrequest.h"
#include "tiles/tileengine.h"
#include "tiles/tilegrid.h"
#include "tiles/tilevariation.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// Told after each band of a render how many of its Total bands are done (and
// once with 0 before the first); an exception thrown from it ends the render,
// with no file left behind, and leaves the render by the same way.
using TBandsDone = std::function<void(std::int64_t Done, std::int64_t Total)>;

// A map of a render and the encoder, started for the whole image, that
// takes its rows; Color and Convention as the output's (the height map's
// Grey16 or Float32; a normal map's convention where it is not the
// pavement's).
struct TMapEncoder {
    TMapKind Map;
    TImageColor Color;
    std::optional<TNormalConvention> Convention;
    TImageEncoder &Encoder;
};

// The render of a pavement's maps into encoders: the tiles of Grid (Look's
// Columns x Rows) in Look, varied by Variation, in one pass of bands. The tile engine is made
// first, before the encoders are started, so that a render short of memory
// fails where it did when it had files only.
class TPavementMaps {
public:
    // Grid must outlive it.
    TPavementMaps(const TPavementLook &Look, const TTileGrid &Grid, const TTileVariation &Variation = {});

    // Renders each map into its encoder on Pool, the maps taking each band
    // side by side, telling BandsDone; the encoders are left to be finished.
    // Cancel ends it within a fraction of a second with TRenderCancelled.
    void Render(std::span<const TMapEncoder> Maps, TThreadPool &Pool, const TBandsDone &BandsDone, const TRenderCancel &Cancel = {});

private:
    TPavementLook FLook;
    const TTileGrid &FGrid;
    TTileEngine FEngine;
    TTileVariation FVariation;
};
