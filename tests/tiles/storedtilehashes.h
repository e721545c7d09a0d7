#pragma once

#include "platform/runtime/graphics.h"
#include "tests/support/sha256.h"
#include "tiles/pavementgenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The SHA-256 of all 10,800 tiles of each size as the plain per-pixel
// painter paints them, each tile its grey levels row by row. Sizes below,
// at and above the native one: odd, even, prime, and one pixel alone.
struct TStoredSize {
    int TileSize;
    const char *Sha256;
    friend void PrintTo(const TStoredSize &Size, std::ostream *Out) { *Out << Size.TileSize << " pixels"; }
};

inline constexpr TStoredSize StoredSizes[] = {
    {1, "2519c521ce53c246d7ef7023901f9bac3c896b53f540055780f3fe7a519afff7"},
    {2, "99c99cca9c62742d8be23517b6d61e975ff07e87675af8adbbf5ade91ef023de"},
    {3, "d1ecdd4e19efccb49761a706a1e8796e4bb3cc863ed850a1e3de3b3b05b2fb7a"},
    {7, "3d3bc2998fc4d016fb90e57a980219c1bbb30a024fe07962cee3e410b531b316"},
    {16, "ef481ee0b3e3c8603f06754d8076bb8200574b9aaba8fb1d0f9130b6a90c0145"},
    {29, "5e6836f92f4d9abc4884e4be0b94dc5b5a401672589e952d6b9fb1a127fbe847"},
    {30, "562c09c6a566cc313c013f863d5250a74389e1ec32c083401d320987e00bc726"},
    {31, "ac73a055a459a15b4caec2284b34c52d55e3aded30d36afcdfe22bf16d901b45"},
#ifndef PAVER_TESTS_UNDER_EMULATOR
    // Under an emulator the larger sizes would take minutes; the small ones
    // already meet every case of the sampling.
    {45, "f322f11787750aff853e2b10154ed9538d8f2ff2aad5ad5c4ebd16cc9ee530e9"},
    {60, "f599a8ff5e8db64ab6a83b085c0da02a08665c66649e3116723f5a7a518ae95e"},
    {97, "0389e5a3a0fbec0782f2d34298f0d90e8c0951777e53cbb2bb541237567272f1"},
#endif
};

// Every tile as Writer writes it, into rows padded on both sides, hashed:
// each tile its grey levels, or where Colour, its R, G, B bytes, row by row.
inline std::string HashOfEveryTile(const TTileBandWriter &Writer, int TileSize, bool Colour = false)
{
    const std::ptrdiff_t Stride = TileSize * 3 + 5;
    constexpr std::uint8_t Untouched = 0xEE;
    std::vector<std::uint8_t> Buffer(static_cast<std::size_t>(Stride * TileSize + 4), Untouched);
    std::vector<std::uint8_t> Levels(static_cast<std::size_t>(TileSize * TileSize) * (Colour ? 3 : 1));
    TSha256 Hash;
    bool Sound = true;
    ForEveryGroove([&](TGroove Groove) {
        Writer({&Groove, 1}, Buffer.data() + 2, Stride);
        for (int Y = 0; Y < TileSize; ++Y) {
            const std::uint8_t *Row = Buffer.data() + 2 + Y * Stride;
            if (Colour)
                std::copy(Row, Row + TileSize * 3, Levels.begin() + Y * TileSize * 3);
            for (int X = 0; X < TileSize && !Colour; ++X) {
                const std::uint8_t *Pixel = Row + X * 3;
                Sound = Sound && Pixel[0] == Pixel[1] && Pixel[1] == Pixel[2];
                Levels[static_cast<std::size_t>(Y * TileSize + X)] = Pixel[0];
            }
            for (std::ptrdiff_t Pad = TileSize * 3; Pad < Stride; ++Pad)
                Sound = Sound && Row[Pad] == Untouched;
        }
        Hash.Add(Levels);
    });
    EXPECT_TRUE(Sound) << "a pixel that is not grey, or a byte written outside the tile";
    EXPECT_EQ(Buffer[0], Untouched);
    EXPECT_EQ(Buffer[1], Untouched);
    return Hash.HexDigest();
}

// All tiles in other colours than the mid-grey, hashed as their R, G, B
// bytes: black and white, and colours whose channels differ, one of them
// (50) with shades that straddle two blocks of 64 levels.
struct TStoredColour {
    TGraphicsColor TileColor;
    int TileSize;
    const char *Sha256;
    friend void PrintTo(const TStoredColour &Colour, std::ostream *Out)
    {
        *Out << int(Red(Colour.TileColor)) << "," << int(Green(Colour.TileColor)) << "," << int(Blue(Colour.TileColor)) << " at "
             << Colour.TileSize << " pixels";
    }
};

inline constexpr TStoredColour StoredColours[] = {
    {0x000000, 30, "dc72b9fb9f268f3116ac6b2a9c5f23276bb48ce7c3ae1037ae24b98de5321a3f"},
    {0xFFFFFF, 30, "e6c1c45d8e433294398a95df189c448133b6821a73e3564157c7b55ec6e657ca"},
    {0x327DC8, 30, "a868862d7b240039ee793ebcd2125d8cbba3c626494fea190a188cab87d475f7"},
    {0xFF901E, 30, "eaf1e0b88d4bfaf99e34b048c44de05e286df7d6e86f6e3cbc6ef362699fb4a6"},
    {0x000000, 45, "b1d62eb074d7d1e47fb628802b77a6a3270ddd3a530743612fe258e00013ed75"},
    {0xFFFFFF, 45, "6b44a5c324363f27f8693dfca66615a15bd3ca9b7f491f8b3e03b5fd44b8cd71"},
    {0x327DC8, 45, "85dfb850ee9ffbf19e5c8cc519fa4df7f4aed862814d88646637b65bf43b2952"},
    {0xFF901E, 45, "4f5335db8d97b15e702cc4676b8029e0f79b03f5525084fe56bab5f94610388b"},
};

// The native size among them.
inline constexpr TStoredSize StoredNativeSize = StoredSizes[6];
static_assert(StoredNativeSize.TileSize == NativeTileSize);
