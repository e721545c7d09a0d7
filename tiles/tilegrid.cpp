#include "tiles/tilegrid.h"

TTileGrid::TTileGrid(int Columns, int Rows)
    : FColumns(Columns), FRows(Rows), FGrooves(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows))
{
}

TTileGrid TTileGrid::Draw(TRandomGenerator &Generator, int Columns, int Rows)
{
    TTileGrid Grid(Columns, Rows);
    for (int I = 0; I < Columns; ++I)
        for (int J = 0; J < Rows; ++J)
            Grid.FGrooves[Grid.Index(I, J)] = DrawGroove(Generator);
    return Grid;
}

std::uint64_t TTileGrid::MemoryBytes(int Columns, int Rows)
{
    return std::uint64_t{static_cast<std::uint32_t>(Columns)} * static_cast<std::uint32_t>(Rows) * sizeof(TGroove);
}
