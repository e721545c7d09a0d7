#pragma once

#include "imagefile/imageencoder.h"

#include <cstdint>
#include <span>
#include <vector>

// Finds each pixel's index in a palette: an open-addressed table of the
// colours, and the last pixel's index kept, as a pavement's rows repeat a
// colour for long runs.
class TPaletteIndex {
public:
    // Throws std::invalid_argument for a palette that is empty, has more
    // than MaxPaletteColors colours or holds a colour twice.
    explicit TPaletteIndex(std::span<const TPaletteColor> Palette);

    // Writes the index of each of Pixels' R, G, B pixels to Indices, which
    // takes a byte a pixel; throws std::logic_error for a pixel that is not
    // in the palette.
    void Write(std::span<const std::uint8_t> Pixels, std::uint8_t *Indices);

    // 4096 slots for at most 256 colours: mostly one probe.
    static constexpr std::size_t SlotBits = 12;
    // What an index holds.
    static constexpr std::uint64_t MemoryBytes = (std::uint64_t{1} << SlotBits) * (sizeof(std::uint32_t) + 1);

private:
    static constexpr std::uint32_t NoColor = 0xFFFFFFFF; // no R, G, B packs to it
    static std::size_t Slot(std::uint32_t Color);
    std::uint8_t IndexOf(std::uint32_t Color) const;

    std::vector<std::uint32_t> FColors;  // by slot, NoColor where free
    std::vector<std::uint8_t> FIndices;  // by slot
    std::uint32_t FLastColor = NoColor;
    std::uint8_t FLastIndex = 0;
};
