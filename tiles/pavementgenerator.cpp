#include "tiles/pavementgenerator.h"

#include "tiles/groove.h"
#include "tiles/tilepainter.h"

#include <array>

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
    std::array<std::array<TGroove, PavementTiles>, PavementTiles> Rows;
    for (int I = 0; I < PavementTiles; ++I)
        for (std::array<TGroove, PavementTiles> &Row : Rows)
            Row[static_cast<std::size_t>(I)] = DrawGroove();
    ProvideBitmap(PavBmp, PavementSize);
    for (const TGroove Groove : Rows.front())
        PrefetchTile(Groove);
    for (std::size_t J = 0; J < Rows.size(); ++J) {
        if (J + 1 < Rows.size())
            for (const TGroove Groove : Rows[J + 1])
                PrefetchTile(Groove);
        FWriter(Rows[J], PavBmp->ScanLine(static_cast<int>(J) * TileSize), PavBmp->BytesPerLine());
        // A repaint request for each tile, as drawing it would make.
        for (std::size_t I = 0; I < Rows[J].size(); ++I)
            Invalidate();
    }
    ProvideBitmap(ATileBmp, TileSize);
    FWriter({&Rows.back().back(), 1}, ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
}
