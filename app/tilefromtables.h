#pragma once

#include "groove.h"

#include <cstddef>
#include <cstdint>

// Writes the tile that PaintTile paints, bit for bit, from the shade tables:
// integer geometry per pixel, and the plain arithmetic only for the few
// pixels whose distance lies on a step of the shade. Keeps no state, so any
// number of threads may call it at once.
void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
