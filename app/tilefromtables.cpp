#include "tilefromtables.h"

#include "lutils_unit.h"
#include "shadetables.h"
#include "tilepainter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

using TRowWords = std::array<TGreyWord, TileSize>;

// Stores a row of words as R, G, B pixels: each word's fourth byte is
// overwritten by the next pixel, and the last pixel writes three bytes only.
void StoreRow(const TRowWords &Words, std::uint8_t *Row)
{
    for (int I = 0; I < TileSize - 1; ++I)
        std::memcpy(Row + I * 3, &Words[I], sizeof(TGreyWord));
    std::memcpy(Row + (TileSize - 1) * 3, &Words[TileSize - 1], 3);
}

} // namespace

void WriteTileFromTables(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    const TShadeTables &Tables = ShadeTables();
    const TSimpleCoords2D From = GrooveStart(Groove);
    const TSimpleCoords2D To = GrooveEnd(Groove);
    // Both ends lie on whole pixels, so all the geometry is exact in integers.
    const int FromX = static_cast<int>(From.X);
    const int FromY = static_cast<int>(From.Y);
    const int GrooveX = static_cast<int>(To.X) - FromX;
    const int GrooveY = static_cast<int>(To.Y) - FromY;
    const int SquaredLength = GrooveX * GrooveX + GrooveY * GrooveY;
    const TGreyWord *ByEnd = Tables.ByEndDistance();
    const TGreyWord *ByCross = Tables.ByCross(SquaredLength);
    const int CrossLimit = Tables.CrossLimit(SquaredLength);

    for (int J = 0; J < TileSize; ++J) {
        const int Y = J - FromY;
        TRowWords Words;
        for (int I = 0; I < TileSize; ++I) {
            const int X = I - FromX;
            // The foot of the perpendicular falls strictly inside the groove
            // exactly when the offset's projection lies strictly between 0
            // and the squared length; on either bound the distance is to an
            // end, as it is beyond.
            const int Along = X * GrooveX + Y * GrooveY;
            const int Across = std::min(std::abs(X * GrooveY - Y * GrooveX), CrossLimit);
            const int ToFrom = X * X + Y * Y;
            const int ToTo = (X - GrooveX) * (X - GrooveX) + (Y - GrooveY) * (Y - GrooveY);
            const bool Abreast = Along > 0 && Along < SquaredLength;
            Words[I] = Abreast ? ByCross[Across] : ByEnd[std::min(ToFrom, ToTo)];
        }
        for (int I = 0; I < TileSize; ++I) {
            if (Words[I] == TShadeTables::Undecided) {
                const TSimpleCoords2D Pixel{static_cast<long double>(I), static_cast<long double>(J)};
                Words[I] = GreyWord(Red(ShadeColor(DistancePointToSegment(Pixel, From, To))));
            }
        }
        const int BandEnd = J < EdgeBandWidth ? TileSize : EdgeBandWidth;
        for (int I = 0; I < BandEnd; ++I)
            Words[I] = Tables.Banded(Words[I]);
        StoreRow(Words, Origin + J * BytesPerLine);
    }
}
