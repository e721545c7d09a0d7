#pragma once

#include "render/tilegrid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

// Receives one band of the pavement: TileSize pixel rows, top to bottom, each
// Columns x TileSize pixels of R, G, B bytes with no padding.
using TBandSink = std::function<void(std::span<const std::uint8_t> Band)>;

std::size_t BandBytes(int Columns);

// What RenderBands holds beside the grid: two bands, one being rendered while
// the other is taken.
std::uint64_t BandMemoryBytes(int Columns);

// Renders the grid one row of tiles at a time, Threads workers sharing each
// band's tiles, and hands the bands to TakeBand in order on the calling
// thread while the workers render the next one. The pixels do not depend on
// the thread count. Workers that cannot all be started end the render with an
// error that says so. An exception from TakeBand or a worker stops the work and
// is rethrown once every worker has ended.
void RenderBands(const TTileGrid &Grid, int Threads, const TBandSink &TakeBand);
