#include "tiles/tilecache.h"

#include "tiles/tilepainter.h"

#include <cassert>

namespace {

constexpr int SideCount = 4;
constexpr std::size_t TileCount = std::size_t{SideCount} * TileUnits * (SideCount - 1) * TileUnits;

// Tiles numbered 0..10,799: the end side is counted among the three sides
// other than the start side.
std::size_t TileNumber(TGroove Groove)
{
    const int DestAmongOthers = Groove.DestSide - (Groove.DestSide > Groove.SrcSide);
    return (std::size_t{Groove.SrcSide} * TileUnits + Groove.SrcPos) * ((SideCount - 1) * TileUnits) + std::size_t(DestAmongOthers * TileUnits + Groove.DestPos);
}

} // namespace

TTileCache::TTileCache(const TShadeTables &Tables)
    : FTables(Tables), FStates(new std::atomic<TSlotState>[TileCount]), FLevels(new TTileLevels[TileCount])
{
    Clear();
}

std::uint64_t TTileCache::MemoryBytes()
{
    return TileCount * (sizeof(std::atomic<TSlotState>) + sizeof(TTileLevels));
}

const TTileLevels &TTileCache::Levels(TGroove Groove, TTileLevels &Scratch)
{
    assert(IsDrawableGroove(Groove));
    const std::size_t Number = TileNumber(Groove);
    std::atomic<TSlotState> &State = FStates[Number];
    TSlotState Seen = State.load(std::memory_order_acquire);
    if (Seen == Empty && State.compare_exchange_strong(Seen, Filling, std::memory_order_acquire)) {
        ShadeTile(FTables, Groove, FLevels[Number]);
        State.store(Ready, std::memory_order_release);
        Seen = Ready;
    }
    if (Seen == Ready)
        return FLevels[Number];
    ShadeTile(FTables, Groove, Scratch);
    return Scratch;
}

void TTileCache::Prefetch([[maybe_unused]] TGroove Groove) const
{
#if defined(__GNUC__)
    constexpr std::size_t CacheLine = 64;
    const auto *Levels = FLevels[TileNumber(Groove)].Levels.data();
    for (std::size_t Offset = 0; Offset < sizeof(TTileLevels); Offset += CacheLine)
        __builtin_prefetch(Levels + Offset);
#endif
}

void TTileCache::Fill()
{
    ForEveryGroove([this](TGroove Groove) {
        const std::size_t Number = TileNumber(Groove);
        ShadeTile(FTables, Groove, FLevels[Number]);
        FStates[Number].store(Ready, std::memory_order_release);
    });
}

void TTileCache::Clear()
{
    for (std::size_t Number = 0; Number < TileCount; ++Number)
        FStates[Number].store(Empty, std::memory_order_relaxed);
}
