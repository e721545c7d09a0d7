#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// An image's sides in pixels.
struct TImageSize {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TImageSize &, const TImageSize &) = default;
};

// Whether Size covers Columns x Rows tiles with square tiles: Width Rows =
// Height Columns, both sides at least 1.
bool FitsTiles(TImageSize Size, int Columns, int Rows);

// The sizes that fit Columns x Rows tiles are the multiples k (c, r) of the
// tiles' shape in lowest terms (c = Columns / g, r = Rows / g, g their
// greatest common divisor). The nearest to Wanted, for a message or a
// dialog: Wanted itself where it fits, else the multiples on either side of
// Wanted's nearest point on that line, smaller first, each side within
// MaxSide; where none is, the one multiple nearest.
std::vector<TImageSize> SizesNear(TImageSize Wanted, int Columns, int Rows, std::int64_t MaxSide);

// The tile counts (columns, rows) that fill Size exactly with square tiles,
// nearest Columns x Rows: the multiples k (w, h) of Size's shape in lowest
// terms nearest Columns columns and nearest Rows rows (k at least 1),
// fewer first, each once; none of more than four times as many tiles, so
// that a size of no common shape is not offered a grid of one-pixel tiles.
std::vector<std::pair<int, int>> TilesFitting(TImageSize Size, int Columns, int Rows);
