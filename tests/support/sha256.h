#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// SHA-256 over a stream of bytes, through OpenSSL.
class TSha256 {
public:
    TSha256();
    ~TSha256();
    void Add(std::span<const std::uint8_t> Bytes);
    std::string HexDigest();

private:
    struct TContext;
    std::unique_ptr<TContext> FContext;
};
