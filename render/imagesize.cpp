#include "render/imagesize.h"

#include <algorithm>
#include <cmath>
#include <numeric>

bool FitsTiles(TImageSize Size, int Columns, int Rows)
{
    return Size.Width >= 1 && Size.Height >= 1 && std::int64_t{Size.Width} * Rows == std::int64_t{Size.Height} * Columns;
}

std::vector<TImageSize> SizesNear(TImageSize Wanted, int Columns, int Rows, std::int64_t MaxSide)
{
    if (FitsTiles(Wanted, Columns, Rows))
        return {Wanted};
    const int Common = std::gcd(Columns, Rows);
    const std::int64_t C = Columns / Common, R = Rows / Common;
    const std::int64_t Most = MaxSide / std::max(C, R);
    if (Most < 1)
        return {};
    // The k whose multiple lies nearest Wanted, from the projection of
    // Wanted on the line k (c, r).
    const double Nearest = (static_cast<double>(Wanted.Width) * static_cast<double>(C) + static_cast<double>(Wanted.Height) * static_cast<double>(R)) /
        (static_cast<double>(C * C) + static_cast<double>(R * R));
    const auto Below = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(Nearest)), 1, Most);
    const std::int64_t Above = std::min(Below + 1, Most);
    std::vector<TImageSize> Sizes{{static_cast<int>(Below * C), static_cast<int>(Below * R)}};
    if (Above != Below)
        Sizes.push_back({static_cast<int>(Above * C), static_cast<int>(Above * R)});
    return Sizes;
}
