#pragma once

#include "platform/runtime/graphics.h"
#include "tiles/groove.h"
#include "tiles/sampledtiles.h"
#include "tiles/shadetables.h"
#include "tiles/tilecache.h"
#include "tiles/tilepainter.h"
#include "tiles/tilescale.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Writes tiles of one size (or scale of pixels to tiles, tilescale.h) and
// colour fast, bit for bit as PaintTile paints them, with what that takes:
// shade tables for each value among the colour's channels, and at the
// native size a cache of every tile made for each, all made for this engine
// alone. Any number of threads may write through one engine at once.
class TTileEngine {
public:
    explicit TTileEngine(int TileSize, TGraphicsColor TileColor = PrimaryColor) : TTileEngine(TTileScale(TileSize), TileColor) {}
    explicit TTileEngine(TTileScale Scale, TGraphicsColor TileColor = PrimaryColor);
    TTileEngine(const TTileEngine &) = delete;
    TTileEngine &operator=(const TTileEngine &) = delete;

    TTileScale Scale() const { return FScale; }
    // The tile size, of an engine of a whole tile size.
    int TileSize() const { return static_cast<int>(FScale.Pixels()); }
    TGraphicsColor TileColor() const { return FTileColor; }

    // Writes rows FirstRow to EndRow - 1 of the tiles of Grooves side by
    // side as R, G, B pixels, the first one the pavement's tile at First:
    // the first tile at Origin, each next one as many pixels to its right as
    // the one before has, each next row BytesPerLine further. Each row goes
    // across all the tiles before the next, so that the bytes are written in
    // the order they lie in memory.
    void WriteRows(std::span<const TGroove> Grooves, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine,
        TTilePlace First = {});

    // Every row of the tiles, of an engine of a whole tile size.
    void WriteTiles(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
    {
        WriteRows(Grooves, 0, TileSize(), Origin, BytesPerLine);
    }

    // Heights of rows of the tiles, each within HeightError of the exact one
    // (TSampledTiles::WriteHeights), and the exact one of the pavement's
    // pixel (X, Y), which lies in Groove's tile.
    void WriteHeights(std::span<const TGroove> Grooves, int FirstRow, int EndRow, double *Origin, std::ptrdiff_t RowStride,
        TTilePlace First = {}) const
    {
        FSampled.WriteHeights(Grooves, FirstRow, EndRow, Origin, RowStride, First);
    }
    double ExactHeight(TGroove Groove, std::int64_t X, std::int64_t Y) const { return FSampled.ExactHeight(Groove, X, Y); }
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
    static std::uint64_t MemoryBytes(TTileScale Scale, TGraphicsColor TileColor = PrimaryColor);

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

    TTileScale FScale;
    TGraphicsColor FTileColor;
    std::vector<std::unique_ptr<TChannel>> FChannels;
    // For red, green and blue, which of FChannels.
    std::array<std::size_t, 3> FChannelOf{};
    TSampledTiles FSampled;
};
