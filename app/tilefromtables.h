#pragma once

#include "groove.h"

#include <cstddef>
#include <cstdint>

// Write the tile that PaintTile paints, bit for bit, from the shade tables:
// integer geometry per pixel, and the plain arithmetic only for the few
// pixels whose distance lies on a step of the shade. They keep no state, so
// any number of threads may call them at once.

// With AVX2 where the processor has it, else as WriteTileFromTablesScalar.
void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

// With plain scalar code on any processor.
void WriteTileFromTablesScalar(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
