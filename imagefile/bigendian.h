#pragma once

#include <array>
#include <cstdint>
#include <span>

// PNG and Netpbm files keep their numbers and their 16-bit samples most
// significant byte first, whatever the host's order.

std::array<std::uint8_t, 4> BigEndian32(std::uint32_t Value);

// Stores the 16-bit samples in Host, each a std::uint16_t in the host's byte
// order at any alignment, big-endian at Stored, which takes as many bytes.
void StoreBigEndian16(std::span<const std::uint8_t> Host, std::uint8_t *Stored);
