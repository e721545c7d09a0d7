#pragma once

#include "platform/runtime/bitcast.h"

#include <cstdint>
#include <vector>

// glTF's binary data and a GLB file's numbers are little-endian, whatever
// the host's order.
inline void AppendLittleEndian(std::vector<std::uint8_t> &Bytes, std::uint32_t Value, int Size = 4)
{
    for (int Byte = 0; Byte < Size; ++Byte)
        Bytes.push_back(static_cast<std::uint8_t>(Value >> (8 * Byte)));
}

inline void AppendLittleEndian(std::vector<std::uint8_t> &Bytes, float Value)
{
    AppendLittleEndian(Bytes, BitCast<std::uint32_t>(Value));
}
