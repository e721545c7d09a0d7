#pragma once

#include "imagefile/piecedeflater.h"

#include <zlib.h>

#include <optional>

// How far zlib's match search goes, as deflateTune takes it.
struct TZlibSearch {
    int GoodLength;
    int MaxLazy;
    int NiceLength;
    int MaxChain;
};

// Pieces made by zlib at a level from 1 to 9, its search as the level has it
// or as Search says, with one of zlib's strategies (Z_FILTERED and so on).
class TZlibPieceDeflater final : public TPieceDeflater {
public:
    explicit TZlibPieceDeflater(int Level, std::optional<TZlibSearch> Search = std::nullopt, int Strategy = Z_DEFAULT_STRATEGY);
    TZlibPieceDeflater(const TZlibPieceDeflater &) = delete;
    TZlibPieceDeflater &operator=(const TZlibPieceDeflater &) = delete;
    ~TZlibPieceDeflater() override;

    void Deflate(std::span<const std::uint8_t> Dictionary, std::span<const std::uint8_t> Input,
        std::vector<std::uint8_t> &Output) override;

private:
    [[noreturn]] void Fail(int Code) const;

    std::optional<TZlibSearch> FSearch;
    z_stream FStream{};
};
