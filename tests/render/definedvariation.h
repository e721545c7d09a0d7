#pragma once

// The tiles' variation by its definition in docs/maps.md, computed apart from
// the renderer: the draws from SplitMix64 as its authors publish it, the
// brightened channels and the lowered heights.
#include "platform/runtime/graphics.h"
#include "platform/runtime/random.h"
#include "tests/render/definedheights.h"
#include "tests/support/images.h"
#include "tiles/tilepainter.h"

#include <cmath>
#include <cstdint>
#include <vector>

// SplitMix64: the state advances by the golden gamma, each output is the
// state mixed.
struct TReferenceSplitMix64 {
    std::uint64_t State;
    std::uint64_t Next()
    {
        State += 0x9e3779b97f4a7c15;
        std::uint64_t Z = State;
        Z = (Z ^ (Z >> 30)) * 0xbf58476d1ce4e5b9;
        Z = (Z ^ (Z >> 27)) * 0x94d049bb133111eb;
        return Z ^ (Z >> 31);
    }
};

struct TDefinedDraws {
    int Brightness;
    double Depth;
};

// The pavement's key is the first output of the generator seeded with
// Seed x 2^32 + Pavement; a tile's draws are the first two outputs of the
// one seeded with the key xor Column x 2^32 + Row: the first's top 8 bits,
// and the second's top 53 over 2^53.
inline TDefinedDraws DefinedDraws(std::uint32_t Seed, std::uint32_t Pavement, int Column, int Row)
{
    const std::uint64_t Key = TReferenceSplitMix64{std::uint64_t{Seed} * 0x100000000 + Pavement}.Next();
    TReferenceSplitMix64 Tile{Key ^ (static_cast<std::uint64_t>(Column) * 0x100000000 + static_cast<std::uint64_t>(Row))};
    const std::uint64_t First = Tile.Next(), Second = Tile.Next();
    return {static_cast<int>(First / 0x100000000000000), static_cast<double>(Second / 2048) / 9007199254740992.0};
}

// t = V (2k - 255) / 255; toward black round(c (1 + t)), toward white
// round(c + (255 - c) t).
inline std::uint8_t DefinedBrightened(std::uint8_t Channel, double Variation, int Level)
{
    const double T = Variation * (2 * Level - 255) / 255;
    const double C = Channel;
    return static_cast<std::uint8_t>(std::nearbyint(T < 0 ? C * (1 + T) : C + (255 - C) * T));
}

// The pavement of Seed, its first, each tile painted by the plain painter
// and each of its channels brightened.
inline TImage DefinedVariedAlbedo(std::uint32_t Seed, int Columns, int Rows, int TileSize, TGraphicsColor Color, double Variation)
{
    TRandomGenerator Generator(Seed);
    std::vector<TGroove> Grooves; // column by column
    for (int Tile = 0; Tile < Columns * Rows; ++Tile)
        Grooves.push_back(DrawGroove(Generator));
    const int Width = Columns * TileSize;
    TImage Image{Width, Rows * TileSize, std::vector<std::uint8_t>(static_cast<std::size_t>(Width) * Rows * TileSize * 3)};
    for (int Column = 0; Column < Columns; ++Column)
        for (int Row = 0; Row < Rows; ++Row) {
            std::uint8_t *Origin = Image.Pixels.data() + (static_cast<std::size_t>(Row) * TileSize * Width + static_cast<std::size_t>(Column) * TileSize) * 3;
            WriteReferenceTile(Grooves[static_cast<std::size_t>(Column * Rows + Row)], TileSize, Color, Origin, std::ptrdiff_t{Width} * 3);
            const int Level = DefinedDraws(Seed, 1, Column, Row).Brightness;
            for (int J = 0; J < TileSize; ++J)
                for (int I = 0; I < TileSize * 3; ++I)
                    Origin[J * Width * 3 + I] = DefinedBrightened(Origin[J * Width * 3 + I], Variation, Level);
        }
    return Image;
}

// The heights of the pavement of Seed, each tile's times 1 - V d.
inline std::vector<double> DefinedVariedHeights(std::uint32_t Seed, int Columns, int Rows, int TileSize, double Variation)
{
    std::vector<double> Heights = DefinedHeights(Seed, Columns, Rows, TileSize);
    const int Width = Columns * TileSize;
    for (std::size_t Pixel = 0; Pixel < Heights.size(); ++Pixel) {
        const auto X = static_cast<int>(Pixel % static_cast<std::size_t>(Width)), Y = static_cast<int>(Pixel / static_cast<std::size_t>(Width));
        Heights[Pixel] *= 1 - Variation * DefinedDraws(Seed, 1, X / TileSize, Y / TileSize).Depth;
    }
    return Heights;
}
