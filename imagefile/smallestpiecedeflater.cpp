/*
 * Runs every deflater on the same piece and keeps the shortest output.
 */
#include "imagefile/smallestpiecedeflater.h"

#include <stdexcept>

TSmallestPieceDeflater::TSmallestPieceDeflater(std::vector<std::unique_ptr<TPieceDeflater>> Tries) : FTries(std::move(Tries))
{
    // With no tries, Deflate would have nothing to write Output with.
    if (FTries.empty())
        throw std::invalid_argument("no deflater to try");
}

void TSmallestPieceDeflater::Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
    std::vector<std::uint8_t> &Output)
{
    FTries.front()->Deflate(Dictionary, Input, Output);
    for (std::size_t Try = 1; Try < FTries.size(); ++Try) {
        FTries[Try]->Deflate(Dictionary, Input, FTried);
        // Only a strictly smaller result is swapped in, so ties keep the earlier one.
        if (FTried.size() < Output.size())
            Output.swap(FTried);
    }
}
