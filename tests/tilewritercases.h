#pragma once

#include "tilecache.h"
#include "tilefromtables.h"
#include "tilepainter.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

// Each way of writing a tile, with what to do to the shared cache first, for
// tests that check every one of them against the reference.
struct TTileWriterCase {
    const char *Name;
    TTileWriter Writer;
    void (*Prepare)();
    // Whether this processor can run the writer.
    bool (*Runs)() = [] { return true; };
    friend std::ostream &operator<<(std::ostream &Out, const TTileWriterCase &C) { return Out << C.Name; }
};

inline void LeaveTheCache() {}
inline void EmptyTheCache() { SharedTileCache().Clear(); }
inline void FillTheCache() { SharedTileCache().Fill(); }

inline const TTileWriterCase ReferenceTileWriterCase{"PaintTile", WriteReferenceTile, LeaveTheCache};

template <TShadeKernel Kernel> void WriteTileWith(TGroove Groove, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine)
{
    WriteTileFromTables(Kernel, Groove, Origin, BytesPerLine);
}
template <TShadeKernel Kernel> bool HasKernel() { return HasShadeKernel(Kernel); }

inline const std::array FastTileWriterCases{
    TTileWriterCase{"FromTablesScalar", WriteTileWith<TShadeKernel::Scalar>, LeaveTheCache},
    TTileWriterCase{"FromTablesAvx2", WriteTileWith<TShadeKernel::Avx2>, LeaveTheCache, HasKernel<TShadeKernel::Avx2>},
    TTileWriterCase{"FromTablesAvx512", WriteTileWith<TShadeKernel::Avx512>, LeaveTheCache, HasKernel<TShadeKernel::Avx512>},
    TTileWriterCase{"FromTables", WriteTileFromTables, LeaveTheCache},
    TTileWriterCase{"CacheFilling", WriteTile, EmptyTheCache},
    TTileWriterCase{"CacheFull", WriteTile, FillTheCache},
};

inline std::string TileWriterCaseName(const testing::TestParamInfo<TTileWriterCase> &Info) { return Info.param.Name; }
