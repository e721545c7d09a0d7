#pragma once

#include "tiles/groove.h"
#include "tiles/sampledtiles.h"
#include "tiles/shadetables.h"
#include "tiles/tilecache.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Writes tiles of one size fast, bit for bit as PaintTile paints them, with
// what that takes: the shade tables, and at the native size the cache of
// every tile made, all made for this engine alone. Any number of threads
// may write through one engine at once.
class TTileEngine {
public:
    explicit TTileEngine(int TileSize);
    TTileEngine(const TTileEngine &) = delete;
    TTileEngine &operator=(const TTileEngine &) = delete;

    int TileSize() const { return FTileSize; }

    // Writes rows FirstRow to EndRow - 1 of the tiles of Grooves side by
    // side as R, G, B pixels: the first tile at Origin, each next one
    // TileSize() pixels to its right, each next row BytesPerLine further.
    // Each row goes across all the tiles before the next, so that the bytes
    // are written in the order they lie in memory.
    void WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);

    // Every row of the tiles.
    void WriteTiles(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
    {
        WriteRows(Grooves, 0, FTileSize, Origin, BytesPerLine);
    }

    // A hint that Groove's tile is to be written soon, so that the processor
    // starts loading it.
    void Prefetch(TGroove Groove) const;

    // The cache of the native size; null at every other size.
    TTileCache *Cache() { return FCache.get(); }

    // What an engine of TileSize holds beside its tables, whatever it has
    // made: the cache at the native size, the sample coordinates elsewhere.
    static std::uint64_t MemoryBytes(int TileSize);

private:
    int FTileSize;
    TShadeTables FTables;
    std::unique_ptr<TTileCache> FCache;
    TSampledTiles FSampled;
};
