// The kernel in plain C++, for any processor.
#include "tiles/shadekernels.h"
#include "tiles/tilepainter.h"
#include "tiles/tiletable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t ShadeRowScalar(const TTileGeometry &Tile, const TTileTable &Table, int J, std::uint8_t *Levels)
{
    const int Y = J - Tile.FromY;
    std::uint32_t Undecided = 0;
    for (int I = 0; I < NativeTileSize; ++I) {
        const int X = I - Tile.FromX;
        const int Along = X * Tile.GrooveX + Y * Tile.GrooveY;
        const int Across = std::min(std::abs(X * Tile.GrooveY - Y * Tile.GrooveX), Table.CrossLimit);
        const int ToFrom = X * X + Y * Y;
        const int ToTo = (X - Tile.GrooveX) * (X - Tile.GrooveX) + (Y - Tile.GrooveY) * (Y - Tile.GrooveY);
        const bool Abreast = Along > 0 && Along < Tile.SquaredLength;
        const bool InBand = I < NativeBandPixels || J < NativeBandPixels;
        const int Index = (Abreast ? AbreastIndexBase + Across : std::min({ToFrom, ToTo, TShadeTables::EndDistanceLimit})) + (InBand ? TTileTable::BandBase : 0);
        Levels[I] = Table.Levels[static_cast<std::size_t>(Index)];
        Undecided |= std::uint32_t{Levels[I] == TShadeTables::Undecided} << I;
    }
    return Undecided;
}

void WriteRowsScalar(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    for (int J = FirstRow; J < EndRow; ++J) {
        std::uint8_t *Pixel = Origin + (J - FirstRow) * BytesPerLine;
        for (const TTileLevels *Tile : Tiles)
            for (int I = 0; I < NativeTileSize; ++I, Pixel += 3)
                std::memset(Pixel, Tile->Row(J)[I], 3);
    }
}

} // namespace

constexpr TShadeKernels ScalarKernels{ShadeLevelsByRows<ShadeRowScalar>, WriteRowsScalar};
