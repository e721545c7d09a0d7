#pragma once

#include "tiles/groove.h"
#include "tiles/shadetables.h"
#include "tiles/tilefromtables.h"
#include "tiles/tilesampling.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// What the ways of shading a tile share; for tilefromtables.cpp and the
// shadekernel*.cpp files only.

// A tile's groove in integers: both ends lie on whole pixels, so all the
// geometry is exact.
struct TTileGeometry {
    explicit TTileGeometry(TGroove Groove)
        : From(GrooveStart(Groove)), To(GrooveEnd(Groove)), FromX(Whole(From.X)), FromY(Whole(From.Y)), GrooveX(Whole(To.X) - FromX),
          GrooveY(Whole(To.Y) - FromY), SquaredLength(GrooveX * GrooveX + GrooveY * GrooveY), AxisAligned(GrooveX == 0 || GrooveY == 0)
    {
    }

    TSimpleCoords2D From, To;
    int FromX, FromY, GrooveX, GrooveY, SquaredLength;
    bool AxisAligned;

private:
    // Through double: truncating a long double switches the x87 rounding
    // mode twice, which costs more than shading a row; and the software type
    // converts only to double.
    static int Whole(TExtended Coordinate) { return static_cast<int>(static_cast<double>(Coordinate)); }
};

// At the native size the edge band is the first columns and rows.
inline constexpr int NativeBandPixels = EdgeBandPixels(NativeTileSize);

// Bit I of row J is set where the tables cannot tell pixel (I, J)'s level.
using TUndecidedPixels = std::array<std::uint32_t, NativeTileSize>;

// Each pixel's level comes from its offset (X, Y) from the groove's start.
// Its projection on the groove, Along, lies strictly between 0 and the
// squared length exactly when the foot of the perpendicular falls strictly
// inside the groove; the distance is then |c| / sqrt(A) with c the cross
// product. On either bound, and beyond, it is the distance to the nearer end.
//
// Every kernel looks the level up by the same index: the squared distance s
// to the nearer end, clamped to EndDistanceLimit, beyond the groove's ends;
// AbreastIndexBase + |c|, |c| clamped to the groove's CrossLimit, abreast of
// it. The tables by s and by |c| are read through that one index.
inline constexpr int AbreastIndexBase = TShadeTables::EndDistanceLimit + 1;

// The vector kernels find undecided pixels by comparing levels with zero.
static_assert(TShadeTables::Undecided == 0);

struct TShadeKernels {
    // Writes every level of the tile, and marks those that the tables cannot
    // tell; their levels are left to the caller. Returns whether there are any.
    bool (*ShadeLevels)(const TShadeTables &Tables, const TTileGeometry &Tile, TTileLevels &Levels, TUndecidedPixels &Undecided);
    // WriteTileLevels.
    void (*WriteRows)(std::span<const TTileLevels *const> Tiles, int FirstRow, int EndRow, std::uint8_t *Origin, std::ptrdiff_t BytesPerLine);
};

// Plain C++, for any processor (shadekernelscalar.cpp).
extern const TShadeKernels ScalarKernels;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define PAVER_X86_KERNELS 1

// With AVX2 (shadekernelavx2.cpp) and with AVX-512 F, BW, VL and VBMI
// (shadekernelavx512.cpp), for a caller that has checked the processor.
extern const TShadeKernels Avx2Kernels;
extern const TShadeKernels Avx512Kernels;
#endif
