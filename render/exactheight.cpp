#include "render/exactheight.h"

#include "tiles/tileengine.h"

#include <algorithm>

TExactHeight ExactHeightOf(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation)
{
    return [&Grid, &Engine, &Variation](std::int64_t X, std::int64_t Y) {
        const int Size = Engine.TileSize();
        const auto Column = static_cast<int>(X / Size), Row = static_cast<int>(Y / Size);
        const double Height = Engine.ExactHeight(Grid.At(Column, Row), static_cast<int>(X % Size), static_cast<int>(Y % Size));
        return Variation.IsNone() ? Height : Height * Variation.HeightFactor(Column, Row);
    };
}

TTileTops TileTopsOf(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation)
{
    if (Variation.IsNone())
        return {};
    return [&Grid, &Engine, &Variation](std::int64_t Y, double *Row) {
        const int Size = Engine.TileSize();
        const auto TileRow = static_cast<int>(Y / Size);
        for (int Column = 0; Column < Grid.Columns(); ++Column)
            std::fill_n(Row + std::int64_t{Column} * Size, Size, Variation.HeightFactor(Column, TileRow));
    };
}
