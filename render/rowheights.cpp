#include "render/rowheights.h"

#include "render/heightmapwriter.h"
#include "tiles/tileengine.h"

#include <vector>

TRowHeights::TRowHeights(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation)
    : FGrid(Grid), FEngine(Engine), FVariation(Variation), FExact(ExactHeightOf(Grid, Engine, Variation))
{
}

int TRowHeights::TileSize() const
{
    return FEngine.TileSize();
}

std::int64_t TRowHeights::Width() const
{
    return std::int64_t{FGrid.Columns()} * TileSize();
}

std::int64_t TRowHeights::Height() const
{
    return std::int64_t{FGrid.Rows()} * TileSize();
}

void TRowHeights::Write(std::int64_t Y, int FirstTile, int EndTile, double *Heights) const
{
    const int Size = TileSize();
    const auto TileRow = static_cast<int>(Y / Size);
    std::vector<TGroove> Grooves;
    for (int Column = FirstTile; Column < EndTile; ++Column)
        Grooves.push_back(FGrid.At(Column, TileRow));
    const auto Row = static_cast<int>(Y % Size);
    FEngine.WriteHeights(Grooves, Row, Row + 1, Heights, 0);
    if (!FVariation.IsNone())
        FVariation.LowerHeights(FirstTile, Grooves.size(), TileRow, Size, 1, Heights, 0);
}

void TRowHeights::WriteSamples(std::int64_t Y, int FirstTile, int EndTile, double *Scratch, std::uint16_t *Samples) const
{
    Write(Y, FirstTile, EndTile, Scratch);
    const auto Count = static_cast<std::size_t>(EndTile - FirstTile) * static_cast<std::size_t>(TileSize());
    THeightMapWriter::WriteSamples({Scratch, Count}, std::int64_t{FirstTile} * TileSize(), Y, FExact, Samples);
}
