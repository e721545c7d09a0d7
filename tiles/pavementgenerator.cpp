#include "tiles/pavementgenerator.h"

#include "platform/runtime/random.h"
#include "tiles/groove.h"

#include <utility>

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

void DrawPavement(TTileEngine &Engine, const TTileGrid &Grooves, std::unique_ptr<TBitmap> &Bitmap)
{
    const int TileSize = Engine.TileSize();
    ProvideBitmap(Bitmap, TPavementGenerator::PavementTiles * TileSize);
    for (int J = 0; J < Grooves.Rows(); ++J)
        Engine.WriteTiles(Grooves.Row(J), Bitmap->ScanLine(J * TileSize), Bitmap->BytesPerLine());
}

TPavementGenerator::TPavementGenerator()
    : FWriter([this](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
          FEngine.WriteTiles(Grooves, Origin, BytesPerLine);
      })
{
}

TPavementGenerator::TPavementGenerator(TTileBandWriter Writer) : FWriter(std::move(Writer)) {}

void TPavementGenerator::GenerateNewTile()
{
    ProvideBitmap(ATileBmp, NativeTileSize);
    const TGroove Groove = DrawGroove(ProgramGenerator());
    FWriter({&Groove, 1}, ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
    Invalidate();
}

void TPavementGenerator::GeneratePavement()
{
    // The same draws, repaint requests and pixels as making each tile in
    // ATileBmp and drawing it into its cell, column by column. But the draws
    // come first, so that the tiles of each row are fetched while the row
    // above is written, and the tiles are written straight into their cells
    // a row at a time; only the last one goes to ATileBmp.
    FGrooves = TTileGrid::Draw(ProgramGenerator(), PavementTiles, PavementTiles);
    ++FPavementsDrawn;
    ProvideBitmap(PavBmp, PavementSize);
    for (const TGroove Groove : FGrooves.Row(0))
        FEngine.Prefetch(Groove);
    for (int J = 0; J < PavementTiles; ++J) {
        if (J + 1 < PavementTiles)
            for (const TGroove Groove : FGrooves.Row(J + 1))
                FEngine.Prefetch(Groove);
        FWriter(FGrooves.Row(J), PavBmp->ScanLine(J * NativeTileSize), PavBmp->BytesPerLine());
        // A repaint request for each tile, as drawing it would make.
        for (int I = 0; I < PavementTiles; ++I)
            Invalidate();
    }
    ProvideBitmap(ATileBmp, NativeTileSize);
    const TGroove Last = FGrooves.At(PavementTiles - 1, PavementTiles - 1);
    FWriter({&Last, 1}, ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
}
