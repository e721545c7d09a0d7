#include "tiles/shadetables.h"

#include "common/lcolors_unit.h"
#include "platform/runtime/bitcast.h"
#include "platform/runtime/graphics.h"
#include "tiles/groove.h"
#include "tiles/tilepainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Channels are shaded each on its own, so a grey of the channel's value
// stands for it.
std::uint8_t ShadeLevel(std::uint8_t Channel, double Distance)
{
    return Red(ShadeColor(Distance, RGBToColor(Channel, Channel, Channel)));
}

// LightenColor adds two separately rounded terms, each monotone in the
// percentage: lightening black leaves only the second, the share of white,
// and the channel's shade less that share is the first.
int WhiteShare(double Distance) { return Red(LightenColor(0, ShadePercent(Distance))); }

// Appends each least double in (Low, High] at which the monotone step
// function Term takes a new value, given its values at both bounds,
// bisecting over the doubles in between (positive doubles order like their
// bit patterns).
template <typename TTerm>
void FindSteps(TTerm Term, std::uint64_t Low, int AtLow, std::uint64_t High, int AtHigh, std::vector<double> &Steps)
{
    if (AtLow == AtHigh)
        return;
    if (High - Low == 1) {
        Steps.push_back(BitCast<double>(High));
        return;
    }
    const std::uint64_t Middle = Low + (High - Low) / 2;
    const int AtMiddle = Term(BitCast<double>(Middle));
    FindSteps(Term, Low, AtLow, Middle, AtMiddle, Steps);
    FindSteps(Term, Middle, AtMiddle, High, AtHigh, Steps);
}

template <typename TTerm> void FindSteps(TTerm Term, double Low, double High, std::vector<double> &Steps)
{
    FindSteps(Term, BitCast<std::uint64_t>(Low), Term(Low), BitCast<std::uint64_t>(High), Term(High), Steps);
}

} // namespace

TShadeTables::TShadeTables(std::uint8_t Channel)
{
    // The percentage is clamped to 1..15, so the shade only steps in between.
    const double Low = ShadePercent(0);
    const double High = ShadePercent(TileUnits * 2);
    const auto KeptShare = [Channel](double Distance) { return ShadeLevel(Channel, Distance) - WhiteShare(Distance); };
    FindSteps(WhiteShare, Low, High, FSteps);
    FindSteps(KeptShare, Low, High, FSteps);
    std::sort(FSteps.begin(), FSteps.end());
    // Both terms may step at the same distance.
    FSteps.erase(std::unique(FSteps.begin(), FSteps.end()), FSteps.end());
    FLevels.push_back(ShadeLevel(Channel, 0));
    for (const double Step : FSteps)
        FLevels.push_back(ShadeLevel(Channel, Step));

    for (int Level = 0; Level < 256; ++Level) {
        const auto Grey = static_cast<std::uint8_t>(Level);
        FBanded[Level] = Red(BandColor(RGBToColor(Grey, Grey, Grey)));
    }

    const auto IsInBlock = [this](std::uint8_t Level) { return (Level & ~BandedBlockMask) == (FLevels.front() & ~BandedBlockMask); };
    FLevelsInOneBlock = std::all_of(FLevels.begin(), FLevels.end(), IsInBlock);
    const double LastSquaredStep = FSteps.back() * FSteps.back();
    if (LastSquaredStep >= EndDistanceLimit)
        throw std::logic_error("the shade steps beyond the end distance limit");

    // An end's distance is the rounded root of an integer, whatever the signs
    // of the offsets, as the plain Distance computes it.
    for (int SquaredDistance = 0; SquaredDistance <= EndDistanceLimit; ++SquaredDistance)
        FTable.push_back(Shade(static_cast<double>(Sqrt(TExtended(SquaredDistance)))));
    std::array<bool, MaxSquaredDistance + 1> IsGrooveLength{};
    for (int X = 0; X <= TileUnits; ++X)
        for (int Y = 0; Y <= TileUnits; ++Y)
            IsGrooveLength[X * X + Y * Y] = true;

    for (int SquaredLength = 0; SquaredLength <= MaxSquaredDistance; ++SquaredLength) {
        if (!IsGrooveLength[SquaredLength])
            continue;
        FCrossBase[SquaredLength] = FAlignedCrossBase[SquaredLength] = static_cast<int>(FTable.size());
        // A groove of length 0 has no pixel abreast: one entry keeps the
        // lookup in bounds.
        for (int Cross = 0;; ++Cross) {
            const double SquaredDistance = SquaredLength == 0 ? MaxSquaredDistance : double(Cross) * Cross / SquaredLength;
            FTable.push_back(LevelNear(SquaredDistance));
            if (SquaredDistance > LastSquaredStep + Margin) {
                FCrossLimit[SquaredLength] = Cross;
                break;
            }
            if (Cross == MaxCrossLimit)
                throw std::logic_error("the shade steps beyond the distance clamp");
        }

        // Abreast of a groove along a row or a column, the plain arithmetic's
        // distance is exactly the whole number of pixels across, |c| / L, even
        // where that lies on a step; such grooves get a table of their own.
        const auto Length = static_cast<int>(std::lround(std::sqrt(SquaredLength)));
        if (Length > 0 && Length * Length == SquaredLength) {
            FAlignedCrossBase[SquaredLength] = static_cast<int>(FTable.size());
            for (int Cross = 0; Cross <= FCrossLimit[SquaredLength]; ++Cross)
                FTable.push_back(Cross % Length == 0 ? Shade(Cross / Length) : FTable[static_cast<std::size_t>(FCrossBase[SquaredLength] + Cross)]);
        }
    }

    FBandOffset = FTable.size();
    for (std::size_t Index = 0; Index < FBandOffset; ++Index)
        FTable.push_back(FTable[Index] == Undecided ? Undecided : Banded(FTable[Index]));
    FTable.resize(FTable.size() + CrossReadLength, Undecided);

    // A bucket is decided when no step, widened by the margin, reaches into
    // it: every d2 in it then has one level. The last holds all beyond the
    // steps.
    for (int Bucket = 0; Bucket <= SquaredDistanceBuckets(); ++Bucket) {
        const double Low = double(Bucket) / BucketsPerSquaredUnit;
        const double High = double(Bucket + 1) / BucketsPerSquaredUnit;
        const std::uint8_t AtLow = LevelNear(Low);
        const auto StepReaches = [&](double Step) { return Step * Step + Margin >= Low && Step * Step - Margin <= High; };
        const bool Decided = AtLow != Undecided && std::none_of(FSteps.begin(), FSteps.end(), StepReaches);
        FBuckets.push_back(Decided ? AtLow : Undecided);
    }
    FBucketBandOffset = FBuckets.size();
    for (std::size_t Index = 0; Index < FBucketBandOffset; ++Index)
        FBuckets.push_back(FBuckets[Index] == Undecided ? Undecided : Banded(FBuckets[Index]));
}

std::uint8_t TShadeTables::Shade(double Distance) const
{
    return FLevels[static_cast<std::size_t>(std::upper_bound(FSteps.begin(), FSteps.end(), Distance) - FSteps.begin())];
}

std::uint8_t TShadeTables::LevelNear(double SquaredDistance) const
{
    const auto Next = std::upper_bound(FSteps.begin(), FSteps.end(), SquaredDistance,
        [](double Squared, double Step) { return Squared < Step * Step; });
    if (Next != FSteps.begin() && SquaredDistance - Next[-1] * Next[-1] <= Margin)
        return Undecided;
    if (Next != FSteps.end() && *Next * *Next - SquaredDistance <= Margin)
        return Undecided;
    return FLevels[static_cast<std::size_t>(Next - FSteps.begin())];
}
