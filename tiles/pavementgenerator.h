#pragma once

#include "platform/runtime/bitmap.h"
#include "tiles/groove.h"
#include "tiles/tilebandwriter.h"
#include "tiles/tilepainter.h"

#include <memory>

// Generates random tiles and pavements of them. The pavement window inherits
// it and overrides Invalidate; elsewhere the repaint request does nothing.
class TPavementGenerator {
public:
    static constexpr int PavementTiles = 10;
    static constexpr int PavementSize = PavementTiles * TileSize;

    // Tiles are written by Writer: by default the fast, cached WriteTileBand.
    explicit TPavementGenerator(TTileBandWriter Writer = WriteTileBand) : FWriter(Writer) {}
    TPavementGenerator(const TPavementGenerator &) = delete;
    TPavementGenerator &operator=(const TPavementGenerator &) = delete;
    virtual ~TPavementGenerator() = default;

    // Replaces ATileBmp with a new random tile, then asks for a repaint.
    void GenerateNewTile();

    // Replaces PavBmp with 10 x 10 new tiles, drawn column by column.
    void GeneratePavement();

    std::unique_ptr<TBitmap> ATileBmp;
    std::unique_ptr<TBitmap> PavBmp;

protected:
    virtual void Invalidate() {}

private:
    TTileBandWriter FWriter;
};
