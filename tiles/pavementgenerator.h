#pragma once

#include "platform/runtime/bitmap.h"
#include "tiles/groove.h"
#include "tiles/tilegrid.h"
#include "tiles/tileengine.h"
#include "tiles/tilefromtables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// A way of writing a row of tiles of the native size side by side, the
// first at Origin and each next one to its right.
using TTileBandWriter = std::function<void(std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)>;

// Generates random tiles and pavements of them, from the program's one
// generator (platform/runtime/random.h), which the window seeds. The
// pavement window inherits it and overrides Invalidate; elsewhere the
// repaint request does nothing.
class TPavementGenerator {
public:
    static constexpr int PavementTiles = 10;
    static constexpr int PavementSize = PavementTiles * NativeTileSize;

    // Tiles are written by the generator's own engine, or by Writer where
    // one is given.
    TPavementGenerator();
    explicit TPavementGenerator(TTileBandWriter Writer);
    TPavementGenerator(const TPavementGenerator &) = delete;
    TPavementGenerator &operator=(const TPavementGenerator &) = delete;
    virtual ~TPavementGenerator() = default;

    // Replaces ATileBmp with a new random tile, then asks for a repaint.
    void GenerateNewTile();

    // Replaces PavBmp with 10 x 10 new tiles, drawn column by column.
    void GeneratePavement();

    // How many pavements it has drawn: the one in PavBmp is the generator's
    // PavementsDrawn()-th since it was seeded, where nothing else drew.
    std::uint32_t PavementsDrawn() const { return FPavementsDrawn; }

    // The grooves of the pavement in PavBmp, so that it can be drawn again
    // at any tile size.
    const TTileGrid &PavementGrooves() const { return FGrooves; }

    // The engine that writes the tiles.
    TTileEngine &Engine() { return FEngine; }

    std::unique_ptr<TBitmap> ATileBmp;
    std::unique_ptr<TBitmap> PavBmp;

protected:
    virtual void Invalidate() {}

private:
    TTileEngine FEngine{NativeTileSize};
    TTileBandWriter FWriter;
    TTileGrid FGrooves;
    std::uint32_t FPavementsDrawn = 0;
};

// Gives Field a 24-bit bitmap of Size x Size for a generation that writes
// every one of its pixels: the one it holds when that fits, so that making a
// tile or a pavement allocates nothing and clears nothing; otherwise a new one.
void ProvideBitmap(std::unique_ptr<TBitmap> &Field, int Size);

// Writes the pavement of Grooves into Bitmap with Engine's tile size.
void DrawPavement(TTileEngine &Engine, const TTileGrid &Grooves, std::unique_ptr<TBitmap> &Bitmap);
