#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// SHA-256 over a stream of bytes, through the system's own: OpenSSL
// (sha256_openssl.cpp), or on Windows its cryptography API
// (sha256_windows.cpp).
class TSha256 {
public:
    TSha256();
    ~TSha256();
    void Add(std::span<const std::uint8_t> Bytes);
    std::string HexDigest();

private:
    // The digest in lower-case hexadecimal (sha256.cpp).
    static std::string Hex(std::span<const std::uint8_t> Digest);

    struct TContext;
    std::unique_ptr<TContext> FContext;
};
