#include "imagefile/pngrowfilter.h"

#include "platform/runtime/vectorclones.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum TFilterType : std::uint8_t { None, Sub, Up, Average, Paeth };

// The Paeth predictor without branches, so that a loop of it becomes vector
// code: of Left, Above and AboveLeft, the nearest to Left + Above -
// AboveLeft, ties going to Left, then Above.
INLINED_IN_CLONES int PaethPredictor(int Left, int Above, int AboveLeft)
{
    const int ToLeft = std::abs(Above - AboveLeft), ToAbove = std::abs(Left - AboveLeft),
              ToAboveLeft = std::abs(Left + Above - 2 * AboveLeft);
    const int Nearer = ToAbove <= ToAboveLeft ? Above : AboveLeft;
    return ToLeft <= ToAbove && ToLeft <= ToAboveLeft ? Left : Nearer;
}

template <TFilterType Type> INLINED_IN_CLONES int Predicted(int Left, int Above, int AboveLeft)
{
    switch (Type) {
    case None:
        return 0;
    case Sub:
        return Left;
    case Up:
        return Above;
    case Average:
        return (Left + Above) >> 1;
    case Paeth:
        break;
    }
    return PaethPredictor(Left, Above, AboveLeft);
}

// Filters Row into Filtered with the type's predictor of each sample from
// the one a pixel to its left (0 for the first pixel), the one above and
// the one above that left one; returns the sum of the filtered bytes as
// signed, in absolute value. Inlined into the clones of Filter, one for
// each kind of vector unit.
template <TFilterType Type>
INLINED_IN_CLONES std::uint64_t FilterRow(const std::uint8_t *Row, const std::uint8_t *Above, std::size_t Bytes,
    std::size_t PixelBytes, std::uint8_t *Filtered)
{
    std::uint64_t Sum = 0;
    const std::size_t Lead = std::min(PixelBytes, Bytes);
    for (std::size_t Byte = 0; Byte < Lead; ++Byte) {
        Filtered[Byte] = static_cast<std::uint8_t>(Row[Byte] - Predicted<Type>(0, Above[Byte], 0));
        Sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(Filtered[Byte])));
    }
    // In runs whose sum a 32-bit lane holds (128 a byte at most).
    constexpr std::size_t RunBytes = std::size_t{1} << 24;
    for (std::size_t Run = Lead; Run < Bytes; Run += RunBytes) {
        const std::size_t RunEnd = std::min(Bytes, Run + RunBytes);
        std::uint32_t RunSum = 0;
        for (std::size_t Byte = Run; Byte < RunEnd; ++Byte) {
            const auto Value = static_cast<std::uint8_t>(Row[Byte] - Predicted<Type>(Row[Byte - PixelBytes], Above[Byte], Above[Byte - PixelBytes]));
            Filtered[Byte] = Value;
            RunSum += static_cast<std::uint32_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(Value))));
        }
        Sum += RunSum;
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

VECTOR_CLONES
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
