#include "tests/support/sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>

struct TSha256::TContext {
    BCRYPT_ALG_HANDLE Algorithm = nullptr;
    BCRYPT_HASH_HANDLE Hash = nullptr;
    ~TContext()
    {
        if (Hash)
            BCryptDestroyHash(Hash);
        if (Algorithm)
            BCryptCloseAlgorithmProvider(Algorithm, 0);
    }
};

TSha256::TSha256() : FContext(std::make_unique<TContext>())
{
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&FContext->Algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(BCryptCreateHash(FContext->Algorithm, &FContext->Hash, nullptr, 0, nullptr, 0, 0)))
        throw std::runtime_error("SHA-256 is not available");
}

TSha256::~TSha256() = default;

void TSha256::Add(std::span<const std::uint8_t> Bytes)
{
    // In pieces a ULONG can count.
    constexpr std::size_t Piece = 1 << 30;
    for (std::size_t At = 0; At < Bytes.size(); At += Piece) {
        const std::span<const std::uint8_t> Part = Bytes.subspan(At, std::min(Piece, Bytes.size() - At));
        BCryptHashData(FContext->Hash, const_cast<PUCHAR>(Part.data()), static_cast<ULONG>(Part.size()), 0);
    }
}

std::string TSha256::HexDigest()
{
    std::uint8_t Digest[32];
    BCryptFinishHash(FContext->Hash, Digest, sizeof Digest, 0);
    return Hex(Digest);
}
