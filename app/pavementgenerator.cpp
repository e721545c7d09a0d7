#include "pavementgenerator.h"

#include "groove.h"
#include "tilepainter.h"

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
    FWriter(DrawGroove(), ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
    Invalidate();
}

void TPavementGenerator::GeneratePavement()
{
    // The same draws, repaint requests and pixels as making each tile in
    // ATileBmp and drawing it into its cell, column by column. But the draws
    // come first, so that each tile is fetched a few tiles ahead, and each
    // tile is written straight into its cell; only the last one goes to
    // ATileBmp.
    std::array<TGroove, PavementTiles * PavementTiles> Grooves;
    for (TGroove &Groove : Grooves)
        Groove = DrawGroove();
    ProvideBitmap(PavBmp, PavementSize);
    // Far enough to hide the cache's latency, near enough not to flood it.
    constexpr std::size_t FetchAhead = 6;
    for (std::size_t Cell = 0; Cell < FetchAhead; ++Cell)
        PrefetchTile(Grooves[Cell]);
    for (std::size_t Cell = 0; Cell < Grooves.size(); ++Cell) {
        if (Cell + FetchAhead < Grooves.size())
            PrefetchTile(Grooves[Cell + FetchAhead]);
        const auto I = static_cast<int>(Cell) / PavementTiles;
        const auto J = static_cast<int>(Cell) % PavementTiles;
        FWriter(Grooves[Cell], PavBmp->ScanLine(J * TileSize) + I * TileSize * 3, PavBmp->BytesPerLine());
        Invalidate();
    }
    ProvideBitmap(ATileBmp, TileSize);
    FWriter(Grooves.back(), ATileBmp->ScanLine(0), ATileBmp->BytesPerLine());
}
