#pragma once

#include "tiles/tilescale.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What makes each tile of a pavement differ from the others, by up to
// Amount (0 to 1): its own brightness and its own height, drawn from a
// generator of their own that is seeded from the seed, the pavement's number
// and the tile's place, so that the grooves' draws are the same whatever the
// amount, and a tile keeps its variation in a pavement of any size. The
// definitions are in docs/maps.md.
class TTileVariation {
public:
    // No variation: every tile as drawn.
    TTileVariation() = default;
    TTileVariation(double Amount, std::uint32_t Seed, std::uint32_t Pavement);

    // No variation, for whatever needs one that outlives it.
    static const TTileVariation &None();

    bool IsNone() const { return FAmount == 0; }

    // The tile's two draws: its brightness level, 0 to 255, and its depth,
    // [0, 1).
    struct TDraws {
        int Brightness;
        double Depth;
    };
    TDraws Draws(int Column, int Row) const;

    // The factor of a brightness level, -Amount to Amount: toward black
    // below 0, toward white above.
    static double BrightnessFactor(double Amount, int Level);
    // A channel of a pixel of a tile of that factor.
    static std::uint8_t Brighten(std::uint8_t Channel, double Factor);
    static constexpr int BrightnessLevels = 256;

    // What Brighten makes of each channel value, for the tile's level.
    using TChannelTable = std::array<std::uint8_t, 256>;
    const TChannelTable &BrightnessTable(int Level) const { return FTables[static_cast<std::size_t>(Level)]; }

    // The factor of the tile's heights, 1 - Amount x depth, above 0.
    double HeightFactor(int Column, int Row) const;

    // Rows Rows of Count tiles of tile row Row side by side from column
    // FirstColumn, each as many pixels wide as Scale gives it, as
    // TTileEngine writes them: their pixels brightened, or their heights
    // lowered.
    void BrightenRows(int FirstColumn, std::size_t Count, int Row, TTileScale Scale, int Rows, std::uint8_t *Origin,
        std::ptrdiff_t BytesPerLine) const;
    void LowerHeights(int FirstColumn, std::size_t Count, int Row, TTileScale Scale, int Rows, double *Origin, std::ptrdiff_t RowStride) const;

    static std::uint64_t MemoryBytes(double Amount);

private:
    double FAmount = 0;
    std::uint64_t FPavementKey = 0;
    std::vector<TChannelTable> FTables; // one for each level, none without variation
};
