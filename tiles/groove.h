#pragma once

#include "common/ltypes_unit.h"
#include "platform/runtime/randomgenerator.h"

#include <cstdint>

// Sides of a tile.
enum TTileSide : std::uint8_t { LeftSide = 0, TopSide = 1, BottomSide = 2, RightSide = 3 };

// The tile's side in the units of its geometry: the groove's ends lie on
// whole units from 0 to 30, whatever the pixels a tile is drawn with.
inline constexpr int TileUnits = 30;

// The four random numbers that fix a tile: the groove starts at position
// SrcPos on side SrcSide and ends at DestPos on side DestSide.
struct TGroove {
    std::uint8_t SrcSide;
    std::uint8_t SrcPos;
    std::uint8_t DestSide;
    std::uint8_t DestPos;

    friend bool operator==(const TGroove &, const TGroove &) = default;
};

// Draws a groove from Generator: the start side, then the end side until it
// differs, then the start position, then the end position.
TGroove DrawGroove(TRandomGenerator &Generator);

// Takes from Generator what Count calls of DrawGroove would, exactly, and
// makes no groove: the number of words a groove takes is not fixed (the end
// side is drawn again while it is the start side, and a position's draw may
// be rejected), so each word is read, but only for those decisions.
void SkipGrooves(TRandomGenerator &Generator, std::uint64_t Count);

// Calls Visit with each of the 10,800 possible grooves.
// Whether Groove is one that DrawGroove can give: two different sides among
// the four, and positions within the tile.
constexpr bool IsDrawableGroove(TGroove Groove)
{
    return Groove.SrcSide <= RightSide && Groove.DestSide <= RightSide && Groove.SrcSide != Groove.DestSide &&
        Groove.SrcPos < TileUnits && Groove.DestPos < TileUnits;
}

template <typename TVisit> void ForEveryGroove(TVisit Visit)
{
    for (std::uint8_t Src = LeftSide; Src <= RightSide; ++Src)
        for (std::uint8_t SrcPos = 0; SrcPos < TileUnits; ++SrcPos)
            for (std::uint8_t Dest = LeftSide; Dest <= RightSide; ++Dest)
                if (Dest != Src)
                    for (std::uint8_t DestPos = 0; DestPos < TileUnits; ++DestPos)
                        Visit(TGroove{Src, SrcPos, Dest, DestPos});
}

TSimpleCoords2D GrooveStart(TGroove Groove);
TSimpleCoords2D GrooveEnd(TGroove Groove);
