#include "render/exactheight.h"

#include "tiles/tileengine.h"

#include <algorithm>

TExactHeight ExactHeightOf(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation)
{
    return [&Grid, &Engine, &Variation](std::int64_t X, std::int64_t Y) {
        const TTileScale Scale = Engine.Scale();
        const auto Column = static_cast<int>(Scale.TileOf(X)), Row = static_cast<int>(Scale.TileOf(Y));
        const double Height = Engine.ExactHeight(Grid.At(Column, Row), X, Y);
        return Variation.IsNone() ? Height : Height * Variation.HeightFactor(Column, Row);
    };
}

TTileTops TileTopsOf(const TTileGrid &Grid, const TTileEngine &Engine, const TTileVariation &Variation)
{
    if (Variation.IsNone())
        return {};
    return [&Grid, &Engine, &Variation](std::int64_t Y, double *Row) {
        const TTileScale Scale = Engine.Scale();
        const auto TileRow = static_cast<int>(Scale.TileOf(Y));
        for (int Column = 0; Column < Grid.Columns(); ++Column)
            std::fill_n(Row + Scale.FirstPixel(Column), Scale.PixelsOf(Column), Variation.HeightFactor(Column, TileRow));
    };
}
