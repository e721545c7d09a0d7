#pragma once

#include <cstdint>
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
// tiles' shape in lowest terms, c = Columns / g, r = Rows / g with g their
// greatest common divisor; these are the nearest to Wanted, at most two,
// smaller first: the multiples on either side of Wanted's nearest point on
// that line, k from 1, within MaxSide a side. Wanted itself where it fits.
std::vector<TImageSize> SizesNear(TImageSize Wanted, int Columns, int Rows, std::int64_t MaxSide);
