#include "tiles/pavementcolors.h"

#include "tiles/shadetables.h"
#include "tiles/tilepainter.h"
#include "tiles/tilevariation.h"

#include <algorithm>
#include <unordered_set>

std::vector<TGraphicsColor> PavementColors(TGraphicsColor TileColor)
{
    // The shade is constant from each step of any channel to the next, and
    // below the first step it is the shade at 0.
    std::vector<double> Distances{0};
    for (const std::uint8_t Channel : {Red(TileColor), Green(TileColor), Blue(TileColor)}) {
        const TShadeTables Tables(Channel);
        Distances.insert(Distances.end(), Tables.Steps().begin(), Tables.Steps().end());
    }
    std::sort(Distances.begin(), Distances.end());
    Distances.erase(std::unique(Distances.begin(), Distances.end()), Distances.end());

    std::vector<TGraphicsColor> Colors;
    const auto Add = [&Colors](TGraphicsColor Color) {
        if (std::find(Colors.begin(), Colors.end(), Color) == Colors.end())
            Colors.push_back(Color);
    };
    for (const double Distance : Distances)
        Add(ShadeColor(Distance, TileColor));
    for (const double Distance : Distances)
        Add(BandColor(ShadeColor(Distance, TileColor)));
    return Colors;
}

std::vector<TGraphicsColor> PavementColors(TGraphicsColor TileColor, double Variation)
{
    const std::vector<TGraphicsColor> Unvaried = PavementColors(TileColor);
    if (Variation == 0)
        return Unvaried;
    std::vector<TGraphicsColor> Colors;
    std::unordered_set<TGraphicsColor> Seen;
    for (int Level = 0; Level < TTileVariation::BrightnessLevels; ++Level) {
        const double Factor = TTileVariation::BrightnessFactor(Variation, Level);
        const auto Brightened = [Factor](std::uint8_t Channel) { return TTileVariation::Brighten(Channel, Factor); };
        for (const TGraphicsColor Color : Unvaried) {
            const TGraphicsColor Varied = RGBToColor(Brightened(Red(Color)), Brightened(Green(Color)), Brightened(Blue(Color)));
            if (Seen.insert(Varied).second)
                Colors.push_back(Varied);
        }
    }
    return Colors;
}
