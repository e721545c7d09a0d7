#include "tiles/tilebandwriter.h"

#include "tiles/tilecache.h"

#include <array>

void WriteTileBand(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    // A few tiles at a time, written row by row across all of them.
    constexpr std::size_t RunLength = 16;
    std::array<TTileLevels, RunLength> Scratch;
    std::array<const TTileLevels *, RunLength> Run;
    TTileCache &Cache = SharedTileCache();
    std::size_t RunCount = 0;
    std::uint8_t *RunOrigin = Origin;
    const auto WriteRun = [&] {
        WriteTileLevels({Run.data(), RunCount}, RunOrigin, BytesPerLine);
        RunCount = 0;
    };
    for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile) {
        std::uint8_t *TileOrigin = Origin + static_cast<std::ptrdiff_t>(Tile) * TileSize * 3;
        // The cache and its tables hold only the tiles that can be drawn.
        if (!IsDrawableGroove(Grooves[Tile])) {
            if (RunCount > 0)
                WriteRun();
            WriteReferenceTile(Grooves[Tile], TileOrigin, BytesPerLine);
            continue;
        }
        if (RunCount == 0)
            RunOrigin = TileOrigin;
        Run[RunCount] = &Cache.Levels(Grooves[Tile], Scratch[RunCount]);
        if (++RunCount == RunLength)
            WriteRun();
    }
    if (RunCount > 0)
        WriteRun();
}

void WriteTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WriteTileBand({&Groove, 1}, Origin, BytesPerLine);
}

void PrefetchTile(TGroove Groove)
{
    if (IsDrawableGroove(Groove))
        SharedTileCache().Prefetch(Groove);
}
