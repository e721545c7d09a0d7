#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The shade of a tile's pixel as a function of its geometry, tabulated once
// from the plain per-pixel arithmetic. Immutable once made, so that any
// number of threads may read one.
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
//   rounding is below 1e-12 in d², far inside the margin; the check of every
//   tile against the plain path is the proof. Abreast of a groove along a row
//   or a column the arithmetic is exact, so such grooves have tables of their
//   own, with no Undecided entries where the distance is whole.
class TShadeTables {
public:
    static constexpr std::uint8_t Undecided = 0;
    static constexpr double Margin = 1e-9;
    // Squared distances from a pixel to an end: up to 30² + 30².
    static constexpr int MaxSquaredDistance = 1800;
    // The squared end distance that stands for all greater ones: the shade
    // stops changing short of d = 15, so from s = 225 on, and a byte reaches
    // this far.
    static constexpr int EndDistanceLimit = 255;
    // The shade stops changing short of d = 15, that is |c| = 15 * sqrt(A),
    // and A is at most 1800: no groove needs more levels by |c| than this.
    static constexpr int MaxCrossLimit = 637;
    // Every table by |c| may be read this far, whatever its limit, so that
    // vector code may load it in whole registers.
    static constexpr int CrossReadLength = 640;
    static_assert(CrossReadLength > MaxCrossLimit);

    // The tables of one channel of the tile's colour, of value Channel: the
    // mid-grey's unless told.
    explicit TShadeTables(std::uint8_t Channel = 128);

    // Levels by the squared distance s to the nearer end, 0 to
    // EndDistanceLimit, which stands for every greater s; in the edge band
    // when Banded.
    const std::uint8_t *ByEndDistance(bool Banded) const { return FTable.data() + (Banded ? FBandOffset : 0); }

    // Levels by |c| for a groove of squared length A, up to CrossLimit(A),
    // the first |c| beyond which the level no longer changes; for a groove
    // along a row or a column when AxisAligned; in the edge band when Banded.
    const std::uint8_t *ByCross(int SquaredLength, bool AxisAligned, bool Banded) const
    {
        return FTable.data() + (AxisAligned ? FAlignedCrossBase : FCrossBase)[SquaredLength] + (Banded ? FBandOffset : 0);
    }
    int CrossLimit(int SquaredLength) const { return FCrossLimit[SquaredLength]; }

    // Levels by the squared distance d2 to the groove, in buckets of
    // 1 / BucketsPerSquaredUnit: bucket B holds d2 from B / BucketsPerSquaredUnit
    // up to the next, and the last, SquaredDistanceBuckets(), every greater d2.
    // A bucket that a step (with the margin) reaches into is Undecided: there
    // LevelNear tells. In the edge band when Banded.
    static constexpr int BucketsPerSquaredUnit = 64;
    const std::uint8_t *BySquaredDistance(bool Banded) const { return FBuckets.data() + (Banded ? FBucketBandOffset : 0); }
    static constexpr int SquaredDistanceBuckets() { return EndDistanceLimit * BucketsPerSquaredUnit; }

    // The level for a squared distance known only to within the margin:
    // Undecided where a step lies that near.
    std::uint8_t LevelNear(double SquaredDistance) const;

    // The shade of any distance that the plain arithmetic computes, exactly:
    // the level of the step at or below it.
    std::uint8_t Shade(double Distance) const;

    // Each distance at which the shade steps, ascending: the level is the
    // same from one to the next.
    const std::vector<double> &Steps() const { return FSteps; }

    // The edge band's level for a shade.
    std::uint8_t Banded(std::uint8_t Shade) const { return FBanded[Shade]; }

    // The edge band's levels for the 64 levels that share every shade's top
    // two bits, by their low six bits: one register's worth.
    // Only when LevelsInOneBlock(): for some channel values the shades
    // straddle two blocks.
    const std::uint8_t *BandedBlock() const { return FBanded.data() + (FLevels.front() & ~BandedBlockMask); }
    static constexpr std::uint8_t BandedBlockMask = 63;
    bool LevelsInOneBlock() const { return FLevelsInOneBlock; }

private:
    // Each distance at which the shade steps, ascending, and the level from
    // there on; FLevels[0] holds below the first step.
    std::vector<double> FSteps;
    std::vector<std::uint8_t> FLevels;
    std::array<std::uint8_t, 256> FBanded{};
    bool FLevelsInOneBlock = false;
    // The levels by end distance, then by |c| for each A (and again for
    // axis-aligned grooves where A is a square), then all of it again banded
    // from FBandOffset.
    std::vector<std::uint8_t> FTable;
    std::size_t FBandOffset = 0;
    std::array<int, MaxSquaredDistance + 1> FCrossBase{};
    std::array<int, MaxSquaredDistance + 1> FAlignedCrossBase{};
    std::array<int, MaxSquaredDistance + 1> FCrossLimit{};
    // The levels by bucket of d2, then all of them again banded.
    std::vector<std::uint8_t> FBuckets;
    std::size_t FBucketBandOffset = 0;
};
