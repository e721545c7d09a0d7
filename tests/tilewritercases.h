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
    friend std::ostream &operator<<(std::ostream &Out, const TTileWriterCase &C) { return Out << C.Name; }
};

inline void LeaveTheCache() {}
inline void EmptyTheCache() { SharedTileCache().Clear(); }
inline void FillTheCache() { SharedTileCache().Fill(); }

inline const TTileWriterCase ReferenceTileWriterCase{"PaintTile", WriteReferenceTile, LeaveTheCache};

inline const std::array FastTileWriterCases{
    TTileWriterCase{"FromTablesScalar", WriteTileFromTablesScalar, LeaveTheCache},
    TTileWriterCase{"FromTables", WriteTileFromTables, LeaveTheCache},
    TTileWriterCase{"CacheFilling", WriteTile, EmptyTheCache},
    TTileWriterCase{"CacheFull", WriteTile, FillTheCache},
};

inline std::string TileWriterCaseName(const testing::TestParamInfo<TTileWriterCase> &Info) { return Info.param.Name; }
