#pragma once

#include "tiles/tilebandwriter.h"
#include "tiles/tilecache.h"
#include "tiles/tilefromtables.h"
#include "tiles/tilepainter.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

// Each way of writing a tile, with what to do to the shared cache first, for
// tests that check every one of them against the reference.
struct TTileWriterCase {
    const char *Name;
    TTileWriter Writer;
    // The same for a row of tiles, as the pavement uses it.
    TTileBandWriter BandWriter;
    void (*Prepare)();
    // Whether this processor can run the writer.
    bool (*Runs)() = [] { return true; };
    friend std::ostream &operator<<(std::ostream &Out, const TTileWriterCase &C) { return Out << C.Name; }
};

inline void LeaveTheCache() {}
inline void EmptyTheCache() { SharedTileCache().Clear(); }
inline void FillTheCache() { SharedTileCache().Fill(); }

inline const TTileWriterCase ReferenceTileWriterCase{"PaintTile", WriteReferenceTile, WriteEachTile<WriteReferenceTile>, LeaveTheCache};

template <TShadeKernel Kernel> void WriteTileWith(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WriteTileFromTables(Kernel, Groove, Origin, BytesPerLine);
}
template <TShadeKernel Kernel> bool HasKernel() { return HasShadeKernel(Kernel); }

template <TShadeKernel Kernel> TTileWriterCase KernelCase(const char *Name)
{
    return {Name, WriteTileWith<Kernel>, WriteEachTile<WriteTileWith<Kernel>>, LeaveTheCache, HasKernel<Kernel>};
}

inline const std::array FastTileWriterCases{
    KernelCase<TShadeKernel::Scalar>("FromTablesScalar"),
    KernelCase<TShadeKernel::Avx2>("FromTablesAvx2"),
    KernelCase<TShadeKernel::Avx512>("FromTablesAvx512"),
    TTileWriterCase{"FromTables", WriteTileFromTables, WriteEachTile<WriteTileFromTables>, LeaveTheCache},
    TTileWriterCase{"CacheFilling", WriteTile, WriteTileBand, EmptyTheCache},
    TTileWriterCase{"CacheFull", WriteTile, WriteTileBand, FillTheCache},
};

inline std::string TileWriterCaseName(const testing::TestParamInfo<TTileWriterCase> &Info) { return Info.param.Name; }
