#include "shading/lightdirection.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Radians = std::numbers::pi / 180;
// Nearer the disc's centre than this, the point's angle is rounding noise
// (the cosine of 90 degrees is not 0 in double).
constexpr double Centre = 1e-9;

} // namespace

std::array<double, 3> TLightDirection::Vector() const
{
    const double Across = std::cos(Elevation * Radians);
    return {Across * std::cos(Azimuth * Radians), Across * std::sin(Azimuth * Radians), std::sin(Elevation * Radians)};
}

TLightDirection DraggedLight(TLightDirection AtPress, double Dx, double Dy, double Radius)
{
    const std::array<double, 3> Start = AtPress.Vector();
    const double X = Start[0] + Dx / Radius;
    const double Y = Start[1] - Dy / Radius;
    const double FromCentre = std::hypot(X, Y);
    if (FromCentre < Centre)
        return {AtPress.Azimuth, 90};
    return {std::atan2(Y, X) / Radians, FromCentre >= 1 ? 0 : std::acos(FromCentre) / Radians};
}
