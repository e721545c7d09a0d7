#include "pavementgenerator.h"

#include "groove.h"
#include "tilepainter.h"

namespace {

// Gives Field a 24-bit bitmap of Size x Size for a generation that writes
// every one of its pixels: the one it holds when that fits, so that making a
// tile or a pavement allocates nothing and clears nothing; otherwise a new one.
void ProvideBitmap(std::unique_ptr<TBitmap> &Field, int Size)
{
    if (Field && Field->PixelFormat() == TPixelFormat::pf24bit && Field->Width() == Size && Field->Height() == Size)
        return;
    Field.reset();
    Field = std::make_unique<TBitmap>();
    Field->SetPixelFormat(TPixelFormat::pf24bit);
    Field->SetWidth(Size);
    Field->SetHeight(Size);
}

} // namespace

void TPavementGenerator::GenerateNewTile()
{
    ProvideBitmap(ATileBmp, TileSize);
    FWriter(DrawGroove(), ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
    Invalidate();
}

void TPavementGenerator::GeneratePavement()
{
    ProvideBitmap(PavBmp, PavementSize);
    for (int I = 0; I < PavementTiles; ++I) {
        for (int J = 0; J < PavementTiles; ++J) {
            GenerateNewTile();
            PavBmp->Canvas().Draw(I * TileSize, J * TileSize, *ATileBmp);
        }
    }
}
