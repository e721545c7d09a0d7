#pragma once

#include "tiles/shadekernels.h"
#include "tiles/shadetables.h"

#include <array>
#include <cstdint>
#include <cstring>

// For the kernels that look each pixel's level up on its own (scalar and
// AVX2): a copy of the tile's levels, and the loop over its rows.

// The levels that one tile's pixels can take, gathered in a small array that
// 16-bit indexes reach: a pixel's level index as shadekernels.h lays it out,
// the same again from BandBase for the edge band.
struct TTileTable {
    static constexpr int BandBase = AbreastIndexBase + TShadeTables::MaxCrossLimit + 1;

    TTileTable(const TShadeTables &Tables, const TTileGeometry &Tile) : CrossLimit(Tables.CrossLimit(Tile.SquaredLength))
    {
        for (const bool Banded : {false, true}) {
            std::uint8_t *Part = Levels.data() + (Banded ? BandBase : 0);
            std::memcpy(Part, Tables.ByEndDistance(Banded), AbreastIndexBase);
            std::memcpy(Part + AbreastIndexBase, Tables.ByCross(Tile.SquaredLength, Tile.AxisAligned, Banded), static_cast<std::size_t>(CrossLimit) + 1);
        }
    }

    int CrossLimit;
    std::array<std::uint8_t, 2 * BandBase> Levels;
};

// A row's levels, each from its pixel's offset as TShadeKernels tells, and
// a bit for each pixel (bit I for column I) whose level is undecided.
using TShadeRow = std::uint32_t (*)(const TTileGeometry &Tile, const TTileTable &Table, int J, std::uint8_t *Levels);

template <TShadeRow ShadeRow>
bool ShadeLevelsByRows(const TShadeTables &Tables, const TTileGeometry &Tile, TTileLevels &Levels, TUndecidedPixels &Undecided)
{
    const TTileTable Table(Tables, Tile);
    std::uint32_t Any = 0;
    for (int J = 0; J < NativeTileSize; ++J)
        Any |= Undecided[static_cast<std::size_t>(J)] = ShadeRow(Tile, Table, J, Levels.Row(J));
    return Any != 0;
}
