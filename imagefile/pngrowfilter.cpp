#include "imagefile/pngrowfilter.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum TFilterType : std::uint8_t { None, Sub, Up, Average, Paeth };

std::uint8_t PaethPredictor(int Left, int Above, int AboveLeft)
{
    const int Estimate = Left + Above - AboveLeft;
    const int ToLeft = std::abs(Estimate - Left), ToAbove = std::abs(Estimate - Above), ToAboveLeft = std::abs(Estimate - AboveLeft);
    if (ToLeft <= ToAbove && ToLeft <= ToAboveLeft)
        return static_cast<std::uint8_t>(Left);
    return static_cast<std::uint8_t>(ToAbove <= ToAboveLeft ? Above : AboveLeft);
}

// Filters Row into Filtered with the type's predictor of each sample from
// the one a pixel to its left (0 for the first pixel), the one above and
// the one above that left one; returns the sum of the filtered bytes as
// signed, in absolute value.
template <TFilterType Type>
std::uint64_t FilterRow(const std::uint8_t *Row, const std::uint8_t *Above, std::size_t Bytes, std::size_t PixelBytes,
    std::uint8_t *Filtered)
{
    const auto Predict = [](int Left, int Above, int AboveLeft) -> std::uint8_t {
        switch (Type) {
        case None:
            return 0;
        case Sub:
            return static_cast<std::uint8_t>(Left);
        case Up:
            return static_cast<std::uint8_t>(Above);
        case Average:
            return static_cast<std::uint8_t>((Left + Above) / 2);
        case Paeth:
            break;
        }
        return PaethPredictor(Left, Above, AboveLeft);
    };
    std::uint64_t Sum = 0;
    const std::size_t Lead = std::min(PixelBytes, Bytes);
    for (std::size_t Byte = 0; Byte < Lead; ++Byte) {
        Filtered[Byte] = static_cast<std::uint8_t>(Row[Byte] - Predict(0, Above[Byte], 0));
        Sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(Filtered[Byte])));
    }
    for (std::size_t Byte = Lead; Byte < Bytes; ++Byte) {
        Filtered[Byte] = static_cast<std::uint8_t>(Row[Byte] - Predict(Row[Byte - PixelBytes], Above[Byte], Above[Byte - PixelBytes]));
        Sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(Filtered[Byte])));
    }
    return Sum;
}

} // namespace

TPngRowFilter::TPngRowFilter(std::size_t RowBytes, std::size_t PixelBytes, TRowFiltering Filtering)
    : FPixelBytes(PixelBytes), FFiltering(Filtering), FRow(RowBytes), FAbove(RowBytes), FFiltered(FilterTypes, std::vector<std::uint8_t>(RowBytes + 1))
{
    for (std::size_t Type = 0; Type < FilterTypes; ++Type)
        FFiltered[Type][0] = static_cast<std::uint8_t>(Type);
}

std::span<const std::uint8_t> TPngRowFilter::Filter()
{
    const std::size_t Bytes = FRow.size();
    const auto Into = [this](TFilterType Type) { return FFiltered[Type].data() + 1; };
    switch (FFiltering) {
    case TRowFiltering::Unfiltered:
        std::copy(FRow.begin(), FRow.end(), Into(None));
        return FFiltered[None];
    case TRowFiltering::Sub:
        FilterRow<Sub>(FRow.data(), FAbove.data(), Bytes, FPixelBytes, Into(Sub));
        return FFiltered[Sub];
    case TRowFiltering::Adaptive:
        break;
    }
    const std::uint64_t Sums[FilterTypes]{
        FilterRow<None>(FRow.data(), FAbove.data(), Bytes, FPixelBytes, Into(None)),
        FilterRow<Sub>(FRow.data(), FAbove.data(), Bytes, FPixelBytes, Into(Sub)),
        FilterRow<Up>(FRow.data(), FAbove.data(), Bytes, FPixelBytes, Into(Up)),
        FilterRow<Average>(FRow.data(), FAbove.data(), Bytes, FPixelBytes, Into(Average)),
        FilterRow<Paeth>(FRow.data(), FAbove.data(), Bytes, FPixelBytes, Into(Paeth)),
    };
    // The first of the least, so that a tie goes to the simpler filter.
    const std::size_t Chosen = static_cast<std::size_t>(std::min_element(std::begin(Sums), std::end(Sums)) - std::begin(Sums));
    FRow.swap(FAbove);
    return FFiltered[Chosen];
}

std::uint64_t TPngRowFilter::MemoryBytes(std::size_t RowBytes)
{
    return (2 + FilterTypes) * std::uint64_t{RowBytes + 1};
}
