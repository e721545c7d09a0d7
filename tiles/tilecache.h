#pragma once

#include "tiles/groove.h"
#include "tiles/tilefromtables.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class TShadeTables;

// Every tile of the native size once made, by its groove: there are only
// 10,800 of them.
//
// Safe for any number of threads writing tiles at once: each slot is filled
// by the one thread that claims it, and read only once it is marked ready;
// a thread that finds a slot being filled computes the tile itself rather
// than wait.
class TTileCache {
public:
    explicit TTileCache(const TShadeTables &Tables);

    // What a cache holds, whatever it has made.
    static std::uint64_t MemoryBytes();

    // Groove's tile as ShadeTile makes it, computed on first use; made in
    // Scratch instead when another thread is computing it. Groove must be
    // one that can be drawn (IsDrawableGroove): the cache holds no others.
    const TTileLevels &Levels(TGroove Groove, TTileLevels &Scratch);

    // Starts loading Groove's tile into the processor's caches.
    void Prefetch(TGroove Groove) const;

    // Makes every tile now, so that no later Levels computes one. Not while
    // another thread writes from this cache.
    void Fill();

    // Forgets every tile. Not while another thread writes from this cache.
    void Clear();

private:
    enum TSlotState : std::uint8_t { Empty, Filling, Ready };

    // Kept as levels, a third of the pixels' size, so that more stay in the
    // processor's caches.
    const TShadeTables &FTables;
    std::unique_ptr<std::atomic<TSlotState>[]> FStates;
    std::unique_ptr<TTileLevels[]> FLevels;
};

