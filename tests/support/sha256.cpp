#include "tests/support/sha256.h"

#include <cstdio>

std::string TSha256::Hex(std::span<const std::uint8_t> Digest)
{
    std::string Text;
    char Byte[3];
    for (const std::uint8_t Value : Digest) {
        std::snprintf(Byte, sizeof Byte, "%02x", Value);
        Text += Byte;
    }
    return Text;
}
