#pragma once

#include "render/machine.h"
#include "render/renderrequest.h"

#include <cstdint>
#include <optional>
#include <string>

// What a render holds in memory at most, by the part that needs it, so that
// a refusal can say what to change.
struct TMemoryNeed {
    std::uint64_t Grid = 0;     // the tiles' grooves: grows with the tiles
    std::uint64_t Rows = 0;     // the bands of rows and the tile engine: grows with the width
    std::uint64_t Files = 0;    // the encoders and map writers, on one thread
    std::uint64_t Threads = 0;  // what more threads add to the files' need

    std::uint64_t Total() const { return Grid + Rows + Files + Threads; }
};

TMemoryNeed RenderMemoryNeed(const TRenderRequest &Request);

// "3.5 GiB", or "24.0 MiB" below a GiB, where a limit may well be set.
std::string MemorySizeText(std::uint64_t Bytes);

// The largest tile size at which Request fits Machine's memory and the
// image's side limit, searched as the memory needed grows with the size; 0
// where not even one pixel fits.
int LargestTileSize(TRenderRequest Request, const TMachine &Machine);

// The largest image size that holds Request's tiles square (a multiple of
// their shape, SizesNear) and fits Machine's memory and the side limit,
// searched as LargestTileSize searches; none where not even the smallest
// fits.
std::optional<TImageSize> LargestImageSize(TRenderRequest Request, const TMachine &Machine);
