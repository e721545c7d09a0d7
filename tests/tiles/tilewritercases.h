#pragma once

#include "tiles/pavementgenerator.h"
#include "tiles/shadetables.h"
#include "tiles/tileengine.h"
#include "tiles/tilefromtables.h"
#include "tiles/tilepainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>

// Each way of writing tiles, for tests that check every one of them against
// the reference: Make gives a writer of whole tiles of a size side by side
// (made with whatever it needs, alive as long as the writer), or none where
// this way cannot write that size on this processor.
struct TTileWriterCase {
    const char *Name;
    TTileBandWriter (*Make)(int TileSize);
    friend std::ostream &operator<<(std::ostream &Out, const TTileWriterCase &C) { return Out << C.Name; }
};

inline TTileBandWriter ReferenceWriter(int TileSize)
{
    return [TileSize](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile)
            WriteReferenceTile(Grooves[Tile], TileSize, Origin + static_cast<std::ptrdiff_t>(Tile) * TileSize * 3, BytesPerLine);
    };
}

// The native size's kernels, tile by tile; the size is always the native one.
template <TShadeKernel Kernel> TTileBandWriter KernelWriter(int)
{
    if (!HasShadeKernel(Kernel))
        return {};
    auto Tables = std::make_shared<TShadeTables>();
    return [Tables](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile)
            WriteTileFromTables(Kernel, *Tables, Grooves[Tile], Origin + static_cast<std::ptrdiff_t>(Tile) * NativeTileSize * 3, BytesPerLine);
    };
}

// The sampled path alone, at any size the native one included.
inline TTileBandWriter SampledWriter(int TileSize)
{
    struct TParts {
        explicit TParts(int TileSize) : Sampled(Tables, TileSize) {}
        TShadeTables Tables;
        TSampledTiles Sampled;
    };
    auto Parts = std::make_shared<TParts>(TileSize);
    return [Parts, TileSize](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        Parts->Sampled.WriteRows(Grooves, 0, TileSize, Origin, BytesPerLine);
    };
}

// A new engine, its cache (at the native size) filling as it goes; or
// filled first; or writing in bands of a few pixel rows, as a renderer of
// wide images does.
inline TTileBandWriter EngineWriter(int TileSize)
{
    auto Engine = std::make_shared<TTileEngine>(TileSize);
    return [Engine](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        Engine->WriteTiles(Grooves, Origin, BytesPerLine);
    };
}

inline TTileBandWriter FullCacheWriter(int)
{
    auto Engine = std::make_shared<TTileEngine>(NativeTileSize);
    Engine->Cache()->Fill();
    return [Engine](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        Engine->WriteTiles(Grooves, Origin, BytesPerLine);
    };
}

inline TTileBandWriter BandedEngineWriter(int TileSize)
{
    constexpr int BandRows = 7;
    auto Engine = std::make_shared<TTileEngine>(TileSize);
    return [Engine, TileSize](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (int First = 0; First < TileSize; First += BandRows)
            Engine->WriteRows(Grooves, First, std::min(First + BandRows, TileSize), Origin + First * BytesPerLine, BytesPerLine);
    };
}

inline const TTileWriterCase ReferenceTileWriterCase{"PaintTile", ReferenceWriter};

// The fast ways that write tiles of any size.
inline const std::array AnySizeTileWriterCases{
    TTileWriterCase{"Sampled", SampledWriter},
    TTileWriterCase{"EngineCacheFilling", EngineWriter},
    TTileWriterCase{"EngineInBands", BandedEngineWriter},
};

// Those of the native size alone.
inline const std::array NativeTileWriterCases{
    TTileWriterCase{"FromTablesScalar", KernelWriter<TShadeKernel::Scalar>},
    TTileWriterCase{"FromTablesAvx2", KernelWriter<TShadeKernel::Avx2>},
    TTileWriterCase{"FromTablesAvx512", KernelWriter<TShadeKernel::Avx512>},
    TTileWriterCase{"EngineCacheFull", FullCacheWriter},
};

inline std::string TileWriterCaseName(const testing::TestParamInfo<TTileWriterCase> &Info) { return Info.param.Name; }
