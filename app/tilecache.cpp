/*
 * Keeps one slot of pixels for every possible tile, filled on first use by whichever thread claims
 * it. A slot's atomic state moves from Empty through Filling to Ready; a writer finding it Filling
 * draws the tile straight into its target instead of waiting.
 */
#include "tilecache.h"

#include "tilefromtables.h"
#include "tilepainter.h"

#include <cstring>

namespace {

constexpr int SideCount = 4;
// 4 start sides × 30 positions × 90 positions on the other three sides: 10,800 tiles.
constexpr std::size_t TileCount = std::size_t{SideCount} * TileSize * (SideCount - 1) * TileSize;

// Tiles numbered 0..10,799: the end side is counted among the three sides
// other than the start side.
std::size_t TileNumber(TGroove Groove)
{
    // Start side 1, end side 3 gives 2, so the three other sides pack into 0..2.
    const int DestAmongOthers = Groove.DestSide - (Groove.DestSide > Groove.SrcSide);
    return (std::size_t{Groove.SrcSide} * TileSize + Groove.SrcPos) * ((SideCount - 1) * TileSize) + std::size_t(DestAmongOthers * TileSize + Groove.DestPos);
}

void CopyRows(const std::uint8_t *Source, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    for (int Row = 0; Row < TileSize; ++Row)
        std::memcpy(Origin + Row * BytesPerLine, Source + Row * TileSize * 3, TileSize * 3);
}

} // namespace

TTileCache::TTileCache()
    : FStates(new std::atomic<TSlotState>[TileCount]), FPixels(new std::uint8_t[TileCount * TileBytes])
{
    Clear();
}

void TTileCache::Write(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    const std::size_t Number = TileNumber(Groove);
    std::atomic<TSlotState> &State = FStates[Number];
    std::uint8_t *Pixels = FPixels.get() + Number * TileBytes;
    TSlotState Seen = State.load(std::memory_order_acquire);
    // Only the thread winning the exchange fills the slot; its release store pairs with the
    // acquire load so copiers see whole pixels.
    if (Seen == Empty && State.compare_exchange_strong(Seen, Filling, std::memory_order_acquire)) {
        WriteTileFromTables(Groove, Pixels, TileSize * 3);
        State.store(Ready, std::memory_order_release);
        Seen = Ready;
    }
    if (Seen == Ready)
        CopyRows(Pixels, Origin, BytesPerLine);
    else
        WriteTileFromTables(Groove, Origin, BytesPerLine);
}

void TTileCache::Clear()
{
    for (std::size_t Number = 0; Number < TileCount; ++Number)
        FStates[Number].store(Empty, std::memory_order_relaxed);
}

TTileCache &SharedTileCache()
{
    static TTileCache Cache;
    return Cache;
}

void WriteTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    SharedTileCache().Write(Groove, Origin, BytesPerLine);
}
