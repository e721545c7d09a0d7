#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A grey level repeated in all four bytes, so that storing the word at a
// pixel writes its R, G and B whatever the byte order (the fourth byte is
// overwritten by the next pixel).
using TGreyWord = std::uint32_t;

constexpr TGreyWord GreyWord(std::uint8_t Level) { return Level * 0x01010101u; }
constexpr std::uint8_t LevelOf(TGreyWord Word) { return Word & 0xFF; }

// The shade of a tile's pixel as a function of exact integer geometry,
// tabulated once from the plain per-pixel arithmetic.
//
// The shade depends on the distance d to the groove only through a staircase:
// it steps up or down at a few dozen distances. Both ends of a groove lie on
// whole pixels, so:
// - beyond the groove's ends d is the distance to the nearer end, the square
//   root of an integer s; the shade of every s is exact;
// - abreast of the groove d is |c| / sqrt(A), with c the integer cross product
//   of the pixel's offset and the groove and A the groove's squared length.
//   The per-pixel arithmetic reaches this d only to within its rounding, which
//   can decide the step when d lies on one: entries within Margin (in d²) of a
//   step are Undecided, and those pixels take the plain per-pixel path. The
//   rounding is below 1e-12 in d², far inside the margin.
class TShadeTables {
public:
    static constexpr TGreyWord Undecided = 0;
    static constexpr double Margin = 1e-9;
    // Squared distances from a pixel to an end: up to 30² + 30².
    static constexpr int MaxSquaredDistance = 1800;

    TShadeTables();

    // One array of words: first indexed by the squared distance s to the
    // nearer end, then, from CrossBase(A), by |c| up to CrossLimit(A), the
    // first |c| beyond which the shade no longer changes. The same again from
    // BandOffset() holds the words of the edge band.
    const TGreyWord *Words() const { return FWords.data(); }
    int CrossBase(int SquaredLength) const { return FCrossBase[SquaredLength]; }
    int CrossLimit(int SquaredLength) const { return FCrossLimit[SquaredLength]; }
    int BandOffset() const { return static_cast<int>(FWords.size() / 2); }

    // The shade of any distance that the plain arithmetic computes, exactly:
    // the level of the step at or below it.
    std::uint8_t Shade(double Distance) const;

    // The edge band's level for a shade.
    std::uint8_t Banded(std::uint8_t Shade) const { return FBanded[Shade]; }

private:
    // The word for a squared distance known only to within the margin.
    TGreyWord WordNear(double SquaredDistance) const;

    // Each distance at which the shade steps, ascending, and the level from
    // there on; FLevels[0] holds below the first step.
    std::vector<double> FSteps;
    std::vector<std::uint8_t> FLevels;
    std::array<std::uint8_t, 256> FBanded{};
    std::vector<TGreyWord> FWords;
    std::array<int, MaxSquaredDistance + 1> FCrossBase{};
    std::array<int, MaxSquaredDistance + 1> FCrossLimit{};
};

// The tables, built on first use; immutable, so safe to share between threads.
const TShadeTables &ShadeTables();
