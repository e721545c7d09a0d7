#pragma once

#include "tiles/groove.h"
#include "tiles/pavementgenerator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The four numbers of every tile of a pavement, four bytes a tile, so that
// the pixels can be made later in any order.
class TTileGrid {
public:
    // Draws Columns x Rows grooves from the random generator column by
    // column, each column top to bottom: the order in which the pavement
    // generator draws them, so that a seed gives the same tiles.
    static TTileGrid Draw(int Columns, int Rows);

    // The tiles of a pavement already made, as a generator keeps them.
    static TTileGrid Of(const TPavementGenerator::TPavementGrooves &Grooves);

    static std::uint64_t MemoryBytes(int Columns, int Rows);

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    TGroove At(int Column, int Row) const { return FGrooves[static_cast<std::size_t>(Column) * FRows + Row]; }

private:
    TTileGrid(int Columns, int Rows);

    int FColumns;
    int FRows;
    std::vector<TGroove> FGrooves; // column-major, as drawn
};
