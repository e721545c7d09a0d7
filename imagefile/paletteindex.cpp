#include "imagefile/paletteindex.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::uint32_t Packed(std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue)
{
    return std::uint32_t{Red} << 16 | std::uint32_t{Green} << 8 | Blue;
}

} // namespace

TPaletteIndex::TPaletteIndex(std::span<const TPaletteColor> Palette)
    : FColors(std::size_t{1} << SlotBits, NoColor), FIndices(std::size_t{1} << SlotBits)
{
    if (Palette.empty() || Palette.size() > MaxPaletteColors)
        throw std::invalid_argument("a palette holds 1 to " + std::to_string(MaxPaletteColors) + " colours, not " +
            std::to_string(Palette.size()));
    for (std::size_t Index = 0; Index < Palette.size(); ++Index) {
        const std::uint32_t Color = Packed(Palette[Index][0], Palette[Index][1], Palette[Index][2]);
        std::size_t At = Slot(Color);
        while (FColors[At] != NoColor && FColors[At] != Color)
            At = (At + 1) % FColors.size();
        if (FColors[At] == Color)
            throw std::invalid_argument("the palette holds a colour twice");
        FColors[At] = Color;
        FIndices[At] = static_cast<std::uint8_t>(Index);
    }
}

std::size_t TPaletteIndex::Slot(std::uint32_t Color)
{
    // Fibonacci hashing: the top bits of the product mix all of the colour's.
    return static_cast<std::size_t>((Color * 2654435769u) >> (32 - SlotBits));
}

std::uint8_t TPaletteIndex::IndexOf(std::uint32_t Color) const
{
    // The table is never full, so the probe ends at the colour or a free slot.
    for (std::size_t At = Slot(Color);; At = (At + 1) % FColors.size()) {
        if (FColors[At] == Color)
            return FIndices[At];
        if (FColors[At] == NoColor) {
            std::array<char, 8> Hex{};
            std::snprintf(Hex.data(), Hex.size(), "%06x", static_cast<unsigned>(Color));
            throw std::logic_error(std::string("the pixel colour ") + Hex.data() + " is not in the palette");
        }
    }
}

void TPaletteIndex::Write(std::span<const std::uint8_t> Pixels, std::uint8_t *Indices)
{
    for (std::size_t Pixel = 0; 3 * Pixel < Pixels.size(); ++Pixel) {
        const std::uint32_t Color = Packed(Pixels[3 * Pixel], Pixels[3 * Pixel + 1], Pixels[3 * Pixel + 2]);
        if (Color != FLastColor) {
            FLastIndex = IndexOf(Color);
            FLastColor = Color;
        }
        Indices[Pixel] = FLastIndex;
    }
}
