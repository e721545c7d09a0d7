#pragma once

#include "platform/runtime/graphics.h"
#include "tiles/groove.h"
#include "tiles/sampledtiles.h"
#include "tiles/shadetables.h"
#include "tiles/tilecache.h"
#include "tiles/tilepainter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Writes tiles of one size and colour fast, bit for bit as PaintTile paints
// them, with what that takes: shade tables for each value among the colour's
// channels, and at the native size a cache of every tile made for each, all
// made for this engine alone. Any number of threads may write through one
// engine at once.
class TTileEngine {
public:
    explicit TTileEngine(int TileSize, TGraphicsColor TileColor = PrimaryColor);
    TTileEngine(const TTileEngine &) = delete;
    TTileEngine &operator=(const TTileEngine &) = delete;

    int TileSize() const { return FTileSize; }
    TGraphicsColor TileColor() const { return FTileColor; }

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

    // Heights of rows of the tiles, each within HeightError of the exact one
    // (TSampledTiles::WriteHeights), and the exact one of a pixel.
    void WriteHeights(std::span<const TGroove> Grooves, int FirstRow, int EndRow, double *Origin, std::ptrdiff_t RowStride) const
    {
        FSampled.WriteHeights(Grooves, FirstRow, EndRow, Origin, RowStride);
    }
    double ExactHeight(TGroove Groove, int I, int J) const { return FSampled.ExactHeight(Groove, I, J); }
    static constexpr double HeightError = TSampledTiles::HeightError;

    // A hint that Groove's tile is to be written soon, so that the processor
    // starts loading it.
    void Prefetch(TGroove Groove) const;

    // At the native size, makes every tile now, or forgets every one made;
    // elsewhere there is no cache. Not while another thread writes.
    void FillCache();
    void ClearCache();

    // What an engine holds beside its tables, whatever it has made: a cache
    // for each channel value at the native size, the sample coordinates.
    static std::uint64_t MemoryBytes(int TileSize, TGraphicsColor TileColor = PrimaryColor);

private:
    // One value among the colour's channels.
    struct TChannel {
        TChannel(std::uint8_t Value, bool Cached) : Tables(Value), Cache(Cached ? std::make_unique<TTileCache>(Tables) : nullptr) {}
        TShadeTables Tables;
        std::unique_ptr<TTileCache> Cache;
    };

    // A channel for each distinct value of the colour's channels, the first
    // one's first, with a cache where Cached.
    static std::vector<std::unique_ptr<TChannel>> MakeChannels(TGraphicsColor TileColor, bool Cached);
    TSampledTiles::TChannelTables ChannelTables() const;

    int FTileSize;
    TGraphicsColor FTileColor;
    std::vector<std::unique_ptr<TChannel>> FChannels;
    // For red, green and blue, which of FChannels.
    std::array<std::size_t, 3> FChannelOf{};
    TSampledTiles FSampled;
};
