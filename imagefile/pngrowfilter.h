#pragma once

#include "imagefile/piecedeflater.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Filters a PNG's rows one after another, each with the filter type that
// suits it: of None, Sub and Up, the one whose bytes, taken as signed, sum
// to the least in absolute value. Average and Paeth, which libpng tries
// too, win that sum on most rows of the textures' fine noise but leave
// differences that repeat less: without them the grey albedo of 30-pixel
// tiles is 4 % smaller, the normal map 2 % and the 16-bit height 1 % (see
// docs/performance.md). The choice rests on the row and the row above
// alone, so the filtered bytes do not depend on how the rows are handed
// over. Or every row with Sub, or none, as the filtering asked for says
// (RowFiltering tells which serves which samples).
class TPngRowFilter {
public:
    // RowBytes: a row's samples as stored; PixelBytes: a pixel's, which Sub,
    // Average and Paeth reach back by.
    TPngRowFilter(std::size_t RowBytes, std::size_t PixelBytes, TRowFiltering Filtering);

    // Where the next row's samples go.
    std::span<std::uint8_t> Row() { return FRow; }

    // Filters the samples in Row(): returns the filter type and the
    // filtered samples, valid until the next call, and keeps the row as the
    // next one's row above.
    std::span<const std::uint8_t> Filter();

    // What a filter of rows of RowBytes holds.
    static std::uint64_t MemoryBytes(std::size_t RowBytes);

private:
    static constexpr std::size_t FilterTypes = 3;

    std::size_t FPixelBytes;
    TRowFiltering FFiltering;
    std::vector<std::uint8_t> FRow;
    std::vector<std::uint8_t> FAbove; // zeros above the first row
    // Each filter type's row: the type, then the filtered samples.
    std::vector<std::vector<std::uint8_t>> FFiltered;
};
