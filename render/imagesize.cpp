#include "render/imagesize.h"

#include <algorithm>
#include <climits>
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
    // Wanted's nearest point on the line k (c, r), as its k.
    const double Nearest = (static_cast<double>(Wanted.Width) * static_cast<double>(C) + static_cast<double>(Wanted.Height) * static_cast<double>(R)) /
        (static_cast<double>(C * C) + static_cast<double>(R * R));
    std::vector<TImageSize> Sizes;
    const auto Below = static_cast<std::int64_t>(std::min(std::floor(Nearest), static_cast<double>(Most) + 1));
    for (const std::int64_t K : {Below, Below + 1})
        if (K >= 1 && K <= Most)
            Sizes.push_back({static_cast<int>(K * C), static_cast<int>(K * R)});
    if (Sizes.empty()) {
        const std::int64_t K = Below < 1 ? 1 : Most;
        Sizes.push_back({static_cast<int>(K * C), static_cast<int>(K * R)});
    }
    return Sizes;
}

std::vector<std::pair<int, int>> TilesFitting(TImageSize Size, int Columns, int Rows)
{
    const int Common = std::gcd(Size.Width, Size.Height);
    const std::int64_t W = Size.Width / Common, H = Size.Height / Common;
    const auto Nearest = [](std::int64_t Count, std::int64_t Step) { return std::max<std::int64_t>(1, (Count + Step / 2) / Step); };
    std::vector<std::int64_t> Multiples{Nearest(Columns, W), Nearest(Rows, H)};
    std::sort(Multiples.begin(), Multiples.end());
    std::vector<std::pair<int, int>> Tiles;
    for (std::size_t Index = 0; Index < Multiples.size(); ++Index) {
        const std::int64_t K = Multiples[Index], Across = K * W, Down = K * H;
        const bool Again = Index > 0 && K == Multiples[Index - 1];
        // The count's bound in doubles, as the product of the sides may
        // pass 64 bits; it decides only what is offered.
        if (!Again && std::max(Across, Down) <= INT_MAX &&
            static_cast<double>(Across) * static_cast<double>(Down) <= 4 * static_cast<double>(Columns) * static_cast<double>(Rows))
            Tiles.emplace_back(static_cast<int>(Across), static_cast<int>(Down));
    }
    return Tiles;
}
