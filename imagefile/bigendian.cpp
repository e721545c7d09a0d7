/*
 * Turns host values into big-endian bytes. Example: BigEndian32(0x01020304) gives the bytes 1, 2,
 * 3, 4. StoreBigEndian16 does the same per 16-bit sample.
 */
#include "imagefile/bigendian.h"

#include <cstddef>
#include <cstring>

std::array<std::uint8_t, 4> BigEndian32(std::uint32_t Value)
{
    return {static_cast<std::uint8_t>(Value >> 24), static_cast<std::uint8_t>(Value >> 16),
        static_cast<std::uint8_t>(Value >> 8), static_cast<std::uint8_t>(Value)};
}

void StoreBigEndian16(std::span<const std::uint8_t> Host, std::uint8_t *Stored)
{
    // Whole samples only: an odd last byte of Host has no partner and is not stored.
    for (std::size_t Offset = 0; Offset + 1 < Host.size(); Offset += 2) {
        // Copied, not cast: a row of bytes need not be aligned for uint16_t.
        std::uint16_t Sample;
        std::memcpy(&Sample, Host.data() + Offset, sizeof Sample);
        Stored[Offset] = static_cast<std::uint8_t>(Sample >> 8);
        Stored[Offset + 1] = static_cast<std::uint8_t>(Sample);
    }
}
