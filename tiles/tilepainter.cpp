#include "tiles/tilepainter.h"

#include "common/lcolors_unit.h"
#include "common/lutils_unit.h"
#include "platform/runtime/bitmap.h"

#include <cstring>

namespace {

constexpr double EdgeBandPercent = 30.0;

} // namespace

double ShadePercent(double Distance)
{
    return LimitToMinMax(Distance, MinShadePercent, MaxShadePercent);
}

TGraphicsColor ShadeColor(double Distance, TGraphicsColor TileColor)
{
    return LightenColor(TileColor, ShadePercent(Distance));
}

TGraphicsColor BandColor(TGraphicsColor Shade)
{
    return LightenColor(Shade, EdgeBandPercent);
}

void PaintTile(TBitmap &Tile, TGroove Groove, TGraphicsColor TileColor)
{
    TCanvas &Canvas = Tile.Canvas();
    const int Size = Tile.Width();
    const TSimpleCoords2D C2DFr = GrooveStart(Groove);
    const TSimpleCoords2D C2DTo = GrooveEnd(Groove);

    for (int I = 0; I < Size; ++I) {
        for (int J = 0; J < Size; ++J) {
            const TSimpleCoords2D C2DCur{SampleCoordinate(I, Size), SampleCoordinate(J, Size)};
            Canvas.SetPixels(I, J, ShadeColor(DistancePointToSegment(C2DCur, C2DFr, C2DTo), TileColor));
        }
    }

    for (int I = 0; I < Size; ++I) {
        for (int J = 0; J < Size; ++J) {
            if (IsInEdgeBand(I, Size) || IsInEdgeBand(J, Size))
                Canvas.SetPixels(I, J, BandColor(Canvas.Pixels(I, J)));
        }
    }
}

void WriteReferenceTile(TGroove Groove, int TileSize, TGraphicsColor TileColor, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    TBitmap Tile;
    Tile.SetPixelFormat(TPixelFormat::pf24bit);
    Tile.SetWidth(TileSize);
    Tile.SetHeight(TileSize);
    PaintTile(Tile, Groove, TileColor);
    for (int Row = 0; Row < TileSize; ++Row)
        std::memcpy(Origin + Row * BytesPerLine, Tile.ScanLine(Row), static_cast<std::size_t>(TileSize) * 3);
}
