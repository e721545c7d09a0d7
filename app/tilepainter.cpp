#include "tilepainter.h"

#include "bitmap.h"
#include "lcolors_unit.h"
#include "lutils_unit.h"

#include <cstring>

namespace {

constexpr double MinShadePercent = 1.0;
constexpr double MaxShadePercent = 15.0;
constexpr int EdgeBandWidth = 2;
constexpr double EdgeBandPercent = 30.0;

} // namespace

void PaintTile(TBitmap &Tile, TGroove Groove)
{
    TCanvas &Canvas = Tile.Canvas();
    const TSimpleCoords2D C2DFr = GrooveStart(Groove);
    const TSimpleCoords2D C2DTo = GrooveEnd(Groove);

    for (int I = 0; I < TileSize; ++I) {
        for (int J = 0; J < TileSize; ++J) {
            const TSimpleCoords2D C2DCur{static_cast<long double>(I), static_cast<long double>(J)};
            const double DistFactor = LimitToMinMax(DistancePointToSegment(C2DCur, C2DFr, C2DTo), MinShadePercent, MaxShadePercent);
            Canvas.SetPixels(I, J, LightenColor(PrimaryColor, DistFactor));
        }
    }

    for (int I = 0; I < TileSize; ++I) {
        for (int J = 0; J < TileSize; ++J) {
            if (I < EdgeBandWidth || J < EdgeBandWidth)
                Canvas.SetPixels(I, J, LightenColor(Canvas.Pixels(I, J), EdgeBandPercent));
        }
    }
}

void WriteTile(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    TBitmap Tile;
    Tile.SetPixelFormat(TPixelFormat::pf24bit);
    Tile.SetWidth(TileSize);
    Tile.SetHeight(TileSize);
    PaintTile(Tile, Groove);
    for (int Row = 0; Row < TileSize; ++Row)
        std::memcpy(Origin + Row * BytesPerLine, Tile.ScanLine(Row), TileSize * 3);
}
