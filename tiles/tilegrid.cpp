#include "tiles/tilegrid.h"

TTileGrid::TTileGrid(int Columns, int Rows)
    : FColumns(Columns), FRows(Rows), FGrooves(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows))
{
}

TTileGrid TTileGrid::Draw(int Columns, int Rows)
{
    TTileGrid Grid(Columns, Rows);
    for (int I = 0; I < Columns; ++I)
        for (int J = 0; J < Rows; ++J)
            Grid.FGrooves[Grid.Index(I, J)] = DrawGroove();
    return Grid;
}

void TTileGrid::Skip(int Columns, int Rows, std::uint32_t Count)
{
    const std::uint64_t Tiles = std::uint64_t{Count} * static_cast<std::uint32_t>(Columns) * static_cast<std::uint32_t>(Rows);
    for (std::uint64_t Tile = 0; Tile < Tiles; ++Tile)
        DrawGroove();
}

std::uint64_t TTileGrid::MemoryBytes(int Columns, int Rows)
{
    return std::uint64_t{static_cast<std::uint32_t>(Columns)} * static_cast<std::uint32_t>(Rows) * sizeof(TGroove);
}
