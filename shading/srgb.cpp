/*
 * Builds the sRGB tables in double precision, one entry per byte and one per step 0 through
 * EncodeSteps inclusive; Curve builds them once, in a function-local static, and shares them.
 */
#include "shading/srgb.h"

#include <cmath>

TSrgb::TSrgb()
{
    for (int Value = 0; Value < 256; ++Value) {
        const double C = Value / 255.0;
        FDecode[Value] = static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
    }
    for (int Step = 0; Step <= EncodeSteps; ++Step) {
        const double L = static_cast<double>(Step) / EncodeSteps;
        const double E = L <= 0.0031308 ? 12.92 * L : 1.055 * std::pow(L, 1 / 2.4) - 0.055;
        FEncode[Step] = static_cast<std::uint8_t>(std::lround(255 * E));
    }
}

const TSrgb &TSrgb::Curve()
{
    static const TSrgb Built;
    return Built;
}
