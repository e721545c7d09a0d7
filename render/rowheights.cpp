#include "render/rowheights.h"

#include "render/heightmapwriter.h"
#include "tiles/tileengine.h"

#include <vector>

TRowHeights::TRowHeights(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation)
    : FGrid(Grid), FEngine(Engine), FVariation(Variation), FExact(ExactHeightOf(Grid, Engine, Variation))
{
}

TTileScale TRowHeights::Scale() const
{
    return FEngine.Scale();
}

std::int64_t TRowHeights::Width() const
{
    return Scale().FirstPixel(FGrid.Columns());
}

std::int64_t TRowHeights::Height() const
{
    return Scale().FirstPixel(FGrid.Rows());
}

void TRowHeights::Write(std::int64_t Y, int FirstTile, int EndTile, double *Heights) const
{
    const auto TileRow = static_cast<int>(Scale().TileOf(Y));
    std::vector<TGroove> Grooves;
    for (int Column = FirstTile; Column < EndTile; ++Column)
        Grooves.push_back(FGrid.At(Column, TileRow));
    const auto Row = static_cast<int>(Y - Scale().FirstPixel(TileRow));
    FEngine.WriteHeights(Grooves, Row, Row + 1, Heights, 0, {FirstTile, TileRow});
    if (!FVariation.IsNone())
        FVariation.LowerHeights(FirstTile, Grooves.size(), TileRow, Scale(), 1, Heights, 0);
}

void TRowHeights::WriteSamples(std::int64_t Y, int FirstTile, int EndTile, double *Scratch, std::uint16_t *Samples) const
{
    Write(Y, FirstTile, EndTile, Scratch);
    const std::int64_t FirstX = Scale().FirstPixel(FirstTile);
    const auto Count = static_cast<std::size_t>(Scale().FirstPixel(EndTile) - FirstX);
    THeightMapWriter::WriteSamples({Scratch, Count}, FirstX, Y, FExact, Samples);
}
