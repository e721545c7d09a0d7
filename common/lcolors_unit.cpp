#include "common/lcolors_unit.h"

#include "common/lutils_unit.h"
#include "platform/runtime/rounding.h"

TGraphicsColor LightenColor(TGraphicsColor BaseColor, double LightPercentFact)
{
    const double F = static_cast<double>(TExtended(100) - LightPercentFact);
    const TExtended ExtendedF = F;
    // The share of white is the same for every channel.
    const std::int64_t Added = Round(255 - ExtendedF / 100 * 255);
    const auto LightenChannel = [ExtendedF, Added](std::uint8_t Channel) {
        const std::int64_t Kept = Round(Channel * ExtendedF / 100);
        return static_cast<std::uint8_t>(LimitToMinMax(Kept + Added, std::int64_t{0}, std::int64_t{255}));
    };
    return RGBToColor(LightenChannel(Red(BaseColor)), LightenChannel(Green(BaseColor)), LightenChannel(Blue(BaseColor)));
}
