#include "render/exactheight.h"

#include "tiles/tileengine.h"

TExactHeight ExactHeightOf(const TTileGrid &Grid, const TTileEngine &Engine)
{
    return [&Grid, &Engine](std::int64_t X, std::int64_t Y) {
        const TTileScale Scale = Engine.Scale();
        return Engine.ExactHeight(Grid.At(static_cast<int>(Scale.TileOf(X)), static_cast<int>(Scale.TileOf(Y))), X, Y);
    };
}
