#include "tiles/pavementgenerator.h"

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

void DrawPavement(TTileEngine &Engine, const TPavementGenerator::TPavementGrooves &Grooves, std::unique_ptr<TBitmap> &Bitmap)
{
    const int TileSize = Engine.TileSize();
    ProvideBitmap(Bitmap, TPavementGenerator::PavementTiles * TileSize);
    for (std::size_t J = 0; J < Grooves.size(); ++J)
        Engine.WriteTiles(Grooves[J], Bitmap->ScanLine(static_cast<int>(J) * TileSize), Bitmap->BytesPerLine());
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
    const TGroove Groove = DrawGroove();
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
    for (int I = 0; I < PavementTiles; ++I)
        for (std::array<TGroove, PavementTiles> &Row : FGrooves)
            Row[static_cast<std::size_t>(I)] = DrawGroove();
    ProvideBitmap(PavBmp, PavementSize);
    for (const TGroove Groove : FGrooves.front())
        FEngine.Prefetch(Groove);
    for (std::size_t J = 0; J < FGrooves.size(); ++J) {
        if (J + 1 < FGrooves.size())
            for (const TGroove Groove : FGrooves[J + 1])
                FEngine.Prefetch(Groove);
        FWriter(FGrooves[J], PavBmp->ScanLine(static_cast<int>(J) * NativeTileSize), PavBmp->BytesPerLine());
        // A repaint request for each tile, as drawing it would make.
        for (std::size_t I = 0; I < FGrooves[J].size(); ++I)
            Invalidate();
    }
    ProvideBitmap(ATileBmp, NativeTileSize);
    FWriter({&FGrooves.back().back(), 1}, ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
}
