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
// the reference: Make gives a writer of whole tiles of a size and colour side
// by side (made with whatever it needs, alive as long as the writer), or
// none where this way cannot write them on this processor.
struct TTileWriterCase {
    const char *Name;
    TTileBandWriter (*Make)(int TileSize, TGraphicsColor TileColor);
    friend std::ostream &operator<<(std::ostream &Out, const TTileWriterCase &C) { return Out << C.Name; }
};

inline TTileBandWriter ReferenceWriter(int TileSize, TGraphicsColor TileColor = PrimaryColor)
{
    return [TileSize, TileColor](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile)
            WriteReferenceTile(Grooves[Tile], TileSize, TileColor, Origin + static_cast<std::ptrdiff_t>(Tile) * TileSize * 3, BytesPerLine);
    };
}

// The native size's kernels, tile by tile, a channel at a time; the size is
// always the native one.
template <TShadeKernel Kernel> TTileBandWriter KernelWriter(int, TGraphicsColor TileColor)
{
    struct TChannels {
        explicit TChannels(TGraphicsColor Color) : Tables{TShadeTables(Red(Color)), TShadeTables(Green(Color)), TShadeTables(Blue(Color))} {}
        std::array<TShadeTables, 3> Tables;
    };
    auto Channels = std::make_shared<TChannels>(TileColor);
    for (const TShadeTables &Tables : Channels->Tables)
        if (!HasShadeKernel(Kernel, Tables))
            return {};
    const bool Grey = IsGrey(TileColor);
    return [Channels, Grey](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (std::size_t Tile = 0; Tile < Grooves.size(); ++Tile) {
            std::array<TTileLevels, 3> Levels;
            for (std::size_t Channel = 0; Channel < 3; ++Channel)
                ShadeTile(Kernel, Channels->Tables[Channel], Grooves[Tile], Levels[Channel]);
            std::uint8_t *TileOrigin = Origin + static_cast<std::ptrdiff_t>(Tile) * NativeTileSize * 3;
            const TTileLevels *const First = &Levels[0];
            const TTileChannels Three{&Levels[0], &Levels[1], &Levels[2]};
            if (Grey)
                WriteTileLevels(Kernel, {&First, 1}, 0, NativeTileSize, TileOrigin, BytesPerLine);
            else
                WriteTileChannels({&Three, 1}, 0, NativeTileSize, TileOrigin, BytesPerLine);
        }
    };
}

// The sampled path alone, at any size the native one included.
inline TTileBandWriter SampledWriter(int TileSize, TGraphicsColor TileColor)
{
    struct TParts {
        TParts(int TileSize, TGraphicsColor Color)
            : Tables{TShadeTables(Red(Color)), TShadeTables(Green(Color)), TShadeTables(Blue(Color))},
              Sampled({&Tables[0], &Tables[1], &Tables[2]}, TTileScale(TileSize))
        {
        }
        std::array<TShadeTables, 3> Tables;
        TSampledTiles Sampled;
    };
    auto Parts = std::make_shared<TParts>(TileSize, TileColor);
    return [Parts, TileSize](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        Parts->Sampled.WriteRows(Grooves, 0, TileSize, Origin, BytesPerLine);
    };
}

// A new engine, its caches (at the native size) filling as it goes; or
// filled first; or writing in bands of a few pixel rows, as a renderer of
// wide images does.
inline TTileBandWriter EngineWriter(int TileSize, TGraphicsColor TileColor)
{
    auto Engine = std::make_shared<TTileEngine>(TileSize, TileColor);
    return [Engine](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        Engine->WriteTiles(Grooves, Origin, BytesPerLine);
    };
}

inline TTileBandWriter FullCacheWriter(int, TGraphicsColor TileColor)
{
    auto Engine = std::make_shared<TTileEngine>(NativeTileSize, TileColor);
    Engine->FillCache();
    return [Engine](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        Engine->WriteTiles(Grooves, Origin, BytesPerLine);
    };
}

inline TTileBandWriter BandedEngineWriter(int TileSize, TGraphicsColor TileColor)
{
    constexpr int BandRows = 7;
    auto Engine = std::make_shared<TTileEngine>(TileSize, TileColor);
    return [Engine, TileSize](std::span<const TGroove> Grooves, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine) {
        for (int First = 0; First < TileSize; First += BandRows)
            Engine->WriteRows(Grooves, First, std::min(First + BandRows, TileSize), Origin + First * BytesPerLine, BytesPerLine);
    };
}

inline const TTileWriterCase ReferenceTileWriterCase{"PaintTile", [](int TileSize, TGraphicsColor TileColor) { return ReferenceWriter(TileSize, TileColor); }};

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
