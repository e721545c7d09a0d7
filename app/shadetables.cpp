#include "shadetables.h"

#include "graphics.h"
#include "groove.h"
#include "lcolors_unit.h"
#include "lutils_unit.h"
#include "tilepainter.h"

#include <algorithm>
#include <bit>

namespace {

std::uint8_t Shade(double Distance) { return Red(ShadeColor(Distance)); }

// LightenColor adds two separately rounded terms, each monotone in the
// percentage: lightening black leaves only the second, the share of white,
// and the grey's shade less that share is the first.
int WhiteShare(double Distance) { return Red(LightenColor(0, ShadePercent(Distance))); }
int KeptShare(double Distance) { return Shade(Distance) - WhiteShare(Distance); }

// Appends each least double in (Low, High] at which the monotone step
// function Term takes a new value, bisecting over the doubles in between
// (positive doubles order like their bit patterns).
template <typename TTerm>
void FindSteps(TTerm Term, std::uint64_t Low, std::uint64_t High, std::vector<double> &Steps)
{
    if (Term(std::bit_cast<double>(Low)) == Term(std::bit_cast<double>(High)))
        return;
    if (High - Low == 1) {
        Steps.push_back(std::bit_cast<double>(High));
        return;
    }
    const std::uint64_t Middle = Low + (High - Low) / 2;
    FindSteps(Term, Low, Middle, Steps);
    FindSteps(Term, Middle, High, Steps);
}

// The shade as a function of the squared distance: Levels[k] holds from
// SquaredSteps[k - 1] up to SquaredSteps[k].
struct TStaircase {
    std::vector<double> SquaredSteps;
    std::vector<std::uint8_t> Levels;

    TStaircase()
    {
        // The percentage is clamped to 1..15, so the shade only steps in between.
        const auto Low = std::bit_cast<std::uint64_t>(ShadePercent(0));
        const auto High = std::bit_cast<std::uint64_t>(ShadePercent(TileSize * 2));
        std::vector<double> Steps;
        FindSteps(WhiteShare, Low, High, Steps);
        FindSteps(KeptShare, Low, High, Steps);
        std::sort(Steps.begin(), Steps.end());
        Levels.push_back(Shade(0));
        for (const double Step : Steps) {
            SquaredSteps.push_back(Step * Step);
            Levels.push_back(Shade(Step));
        }
    }

    // The word for a squared distance known to within the margin.
    TGreyWord WordAt(double SquaredDistance) const
    {
        const auto Next = std::upper_bound(SquaredSteps.begin(), SquaredSteps.end(), SquaredDistance);
        if (Next != SquaredSteps.begin() && SquaredDistance - Next[-1] <= TShadeTables::Margin)
            return TShadeTables::Undecided;
        if (Next != SquaredSteps.end() && *Next - SquaredDistance <= TShadeTables::Margin)
            return TShadeTables::Undecided;
        return GreyWord(Levels[static_cast<std::size_t>(Next - SquaredSteps.begin())]);
    }

    double LastSquaredStep() const { return SquaredSteps.back(); }
};

} // namespace

TShadeTables::TShadeTables()
{
    // An end's distance is the rounded root of an integer, whatever the signs
    // of the offsets, so the plain Distance gives it exactly.
    for (int X = 0; X <= TileSize; ++X)
        for (int Y = 0; Y <= TileSize; ++Y)
            FByEndDistance[X * X + Y * Y] = GreyWord(Shade(Distance({0, 0}, {static_cast<long double>(X), static_cast<long double>(Y)})));

    const TStaircase Staircase;
    std::array<bool, MaxSquaredDistance + 1> IsGrooveLength{};
    for (int X = 0; X <= TileSize; ++X)
        for (int Y = 0; Y <= TileSize; ++Y)
            IsGrooveLength[X * X + Y * Y] = true;
    for (int SquaredLength = 0; SquaredLength <= MaxSquaredDistance; ++SquaredLength) {
        if (!IsGrooveLength[SquaredLength])
            continue;
        FCrossOffset[SquaredLength] = static_cast<int>(FByCross.size());
        // A groove of length 0 has no pixel abreast: one entry keeps the
        // lookup in bounds.
        for (int Cross = 0;; ++Cross) {
            const double SquaredDistance = SquaredLength == 0 ? MaxSquaredDistance : double(Cross) * Cross / SquaredLength;
            FByCross.push_back(Staircase.WordAt(SquaredDistance));
            if (SquaredDistance > Staircase.LastSquaredStep() + Margin) {
                FCrossLimit[SquaredLength] = Cross;
                break;
            }
        }
    }

    for (int Level = 0; Level < 256; ++Level) {
        const auto Grey = static_cast<std::uint8_t>(Level);
        FBanded[Level] = GreyWord(Red(BandColor(RGBToColor(Grey, Grey, Grey))));
    }
}

const TShadeTables &ShadeTables()
{
    static const TShadeTables Tables;
    return Tables;
}
