#include "render/exactheight.h"

#include "tiles/tileengine.h"

TExactHeight ExactHeightOf(const TTileGrid &Grid, const TTileEngine &Engine)
{
    return [&Grid, &Engine](std::int64_t X, std::int64_t Y) {
        const int Size = Engine.TileSize();
        return Engine.ExactHeight(Grid.At(static_cast<int>(X / Size), static_cast<int>(Y / Size)), static_cast<int>(X % Size),
            static_cast<int>(Y % Size));
    };
}
