#include "tiles/tileengine.h"

#include "tiles/tilefromtables.h"

#include <array>

TTileEngine::TTileEngine(int TileSize)
    : FTileSize(TileSize), FCache(TileSize == NativeTileSize ? std::make_unique<TTileCache>(FTables) : nullptr),
      FSampled(FTables, TileSize)
{
}

void TTileEngine::WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    if (!FCache) {
        FSampled.WriteRows(Grooves, FirstRow, EndRow, Origin, BytesPerLine);
        return;
    }
    // A few cached tiles at a time, written row by row across all of them.
    constexpr std::size_t RunLength = 16;
    std::array<TTileLevels, RunLength> Scratch;
    std::array<const TTileLevels *, RunLength> Run;
    std::size_t RunCount = 0;
    std::uint8_t *RunOrigin = Origin;
    const auto WriteRun = [&] {
        WriteTileLevels({Run.data(), RunCount}, FirstRow, EndRow, RunOrigin, BytesPerLine);
        RunCount = 0;
    };
    for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile) {
        std::uint8_t *TileOrigin = Origin + static_cast<std::ptrdiff_t>(Tile) * FTileSize * 3;
        // The cache and its integer tables hold only the tiles that can be
        // drawn; the sampled path is exact for any groove.
        if (!IsDrawableGroove(Grooves[Tile])) {
            if (RunCount > 0)
                WriteRun();
            FSampled.WriteRows(Grooves.subspan(Tile, 1), FirstRow, EndRow, TileOrigin, BytesPerLine);
            continue;
        }
        if (RunCount == 0)
            RunOrigin = TileOrigin;
        Run[RunCount] = &FCache->Levels(Grooves[Tile], Scratch[RunCount]);
        if (++RunCount == RunLength)
            WriteRun();
    }
    if (RunCount > 0)
        WriteRun();
}

void TTileEngine::Prefetch(TGroove Groove) const
{
    if (FCache && IsDrawableGroove(Groove))
        FCache->Prefetch(Groove);
}

std::uint64_t TTileEngine::MemoryBytes(int TileSize)
{
    const std::uint64_t Coordinates = std::uint64_t{static_cast<std::uint32_t>(TileSize)} * (sizeof(double) + sizeof(TExtended));
    return Coordinates + (TileSize == NativeTileSize ? TTileCache::MemoryBytes() : 0);
}
