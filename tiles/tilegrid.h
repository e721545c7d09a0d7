#pragma once

#include "platform/runtime/randomgenerator.h"
#include "tiles/groove.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The four numbers of every tile of a pavement, four bytes a tile, so that
// the pixels can be made later in any order and at any size.
class TTileGrid {
public:
    // No tiles.
    TTileGrid() = default;

    // Draws Columns x Rows grooves from Generator column by column, each
    // column top to bottom: the one order in which a pavement's tiles are
    // drawn, so that a seed gives the same tiles everywhere.
    static TTileGrid Draw(TRandomGenerator &Generator, int Columns, int Rows);

    static std::uint64_t MemoryBytes(int Columns, int Rows);

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    TGroove At(int Column, int Row) const { return FGrooves[Index(Column, Row)]; }
    // The tiles of row Row, left to right.
    std::span<const TGroove> Row(int Row) const { return std::span(FGrooves).subspan(Index(0, Row), static_cast<std::size_t>(FColumns)); }

    friend bool operator==(const TTileGrid &, const TTileGrid &) = default;

private:
    TTileGrid(int Columns, int Rows);
    std::size_t Index(int Column, int Row) const { return static_cast<std::size_t>(Row) * static_cast<std::size_t>(FColumns) + static_cast<std::size_t>(Column); }

    int FColumns = 0;
    int FRows = 0;
    std::vector<TGroove> FGrooves; // row by row, so that a row of tiles is written from one span
};
