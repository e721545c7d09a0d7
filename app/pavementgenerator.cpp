#include "pavementgenerator.h"

#include "groove.h"
#include "tilepainter.h"

namespace {

// Releases the bitmap Field holds, then gives it a new one of Size x Size.
void ReplaceBitmap(std::unique_ptr<TBitmap> &Field, int Size)
{
    Field.reset();
    Field = std::make_unique<TBitmap>();
    Field->SetPixelFormat(TPixelFormat::pf24bit);
    Field->SetWidth(Size);
    Field->SetHeight(Size);
}

} // namespace

void TPavementGenerator::GenerateNewTile()
{
    ReplaceBitmap(ATileBmp, TileSize);
    FWriter(DrawGroove(), ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
    Invalidate();
}

void TPavementGenerator::GeneratePavement()
{
    ReplaceBitmap(PavBmp, PavementSize);
    for (int I = 0; I < PavementTiles; ++I) {
        for (int J = 0; J < PavementTiles; ++J) {
            GenerateNewTile();
            PavBmp->Canvas().Draw(I * TileSize, J * TileSize, *ATileBmp);
        }
    }
}
