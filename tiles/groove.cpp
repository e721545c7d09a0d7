#include "tiles/groove.h"

#include "platform/runtime/random.h"

TGroove DrawGroove()
{
    TGroove Groove{};
    Groove.SrcSide = static_cast<std::uint8_t>(Random(4));
    do
        Groove.DestSide = static_cast<std::uint8_t>(Random(4));
    while (Groove.DestSide == Groove.SrcSide);
    Groove.SrcPos = static_cast<std::uint8_t>(Random(TileUnits));
    Groove.DestPos = static_cast<std::uint8_t>(Random(TileUnits));
    return Groove;
}

namespace {

// On the left and top sides the groove starts one pixel in but ends on the
// edge; on the bottom and right sides both ends lie one pixel beyond the last
// pixel.
TSimpleCoords2D PointOnSide(std::uint8_t Side, std::uint8_t Pos, TExtended NearEdge)
{
    const TExtended FarEdge = TileUnits;
    switch (Side) {
    case LeftSide:
        return {NearEdge, static_cast<TExtended>(Pos)};
    case TopSide:
        return {static_cast<TExtended>(Pos), NearEdge};
    case BottomSide:
        return {static_cast<TExtended>(Pos), FarEdge};
    default:
        return {FarEdge, static_cast<TExtended>(Pos)};
    }
}

} // namespace

TSimpleCoords2D GrooveStart(TGroove Groove)
{
    return PointOnSide(Groove.SrcSide, Groove.SrcPos, 1);
}

TSimpleCoords2D GrooveEnd(TGroove Groove)
{
    return PointOnSide(Groove.DestSide, Groove.DestPos, 0);
}
