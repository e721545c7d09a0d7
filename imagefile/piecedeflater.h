#pragma once

#include "imagefile/imageencoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Compresses one piece of a zlib stream's data, apart from the others, into
// raw deflate blocks that end on a byte boundary with an empty stored block
// (as a sync flush ends them): pieces so made, put one after another, are
// the blocks of one stream.
class TPieceDeflater {
public:
    virtual ~TPieceDeflater() = default;

    // Dictionary: the data just before Input (at most 32 KiB), which Input's
    // matches may reach back into as in one stream. Replaces Output.
    virtual void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) = 0;
};

// How a PNG's rows are filtered: each with the filter that predicts it best
// of those TPngRowFilter tries, each with Sub, or none. Predicted bytes leave many
// small values, which the compression is tuned to.
enum class TRowFiltering { Adaptive, Sub, Unfiltered };

// The filtering that serves the samples of Color best under Compression.
TRowFiltering RowFiltering(TImageColor Color, TCompression Compression);

// The library, level and search that each compression setting stands for.
std::unique_ptr<TPieceDeflater> MakePieceDeflater(TCompression Compression, TRowFiltering Filtering);

// The pieces that a stream of Compression is cut into, and what one of its
// deflaters holds.
std::size_t PieceBytes(TCompression Compression);
std::uint64_t PieceDeflaterBytes(TCompression Compression);
