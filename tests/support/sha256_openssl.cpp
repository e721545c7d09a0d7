#include "tests/support/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

struct TSha256::TContext {
    EVP_MD_CTX *Md = EVP_MD_CTX_new();
    ~TContext() { EVP_MD_CTX_free(Md); }
};

TSha256::TSha256() : FContext(std::make_unique<TContext>())
{
    if (!FContext->Md || EVP_DigestInit_ex(FContext->Md, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

TSha256::~TSha256() = default;

void TSha256::Add(std::span<const std::uint8_t> Bytes)
{
    EVP_DigestUpdate(FContext->Md, Bytes.data(), Bytes.size());
}

std::string TSha256::HexDigest()
{
    unsigned char Digest[EVP_MAX_MD_SIZE];
    unsigned int Length = 0;
    EVP_DigestFinal_ex(FContext->Md, Digest, &Length);
    return Hex(std::span(Digest, Length));
}
