#pragma once

#include <array>

// Where a distant light stands over the image, in degrees: Azimuth
// counterclockwise from the image's right, as the image is seen (90 is its
// top), Elevation above the image's plane, from 0 (the horizon) to 90
// (straight overhead).
struct TLightDirection {
    double Azimuth = 135;
    double Elevation = 45;

    // The unit vector toward the light: x to the image's right, y up it, z
    // out of it toward the viewer, the axes of an OpenGL normal map.
    std::array<double, 3> Vector() const;

    friend bool operator==(const TLightDirection &, const TLightDirection &) = default;
};

// The light from the upper left, halfway up the sky, that a preview shows
// first.
inline constexpr TLightDirection DefaultLight{};

// The light after a drag of Dx, Dy pixels (right, down) from where it was
// at the press: its point on the unit disc below the sky, (cos Elevation
// cos Azimuth, cos Elevation sin Azimuth), follows the pointer, a drag of
// Radius pixels moving it by 1 (from overhead to the horizon). A point
// beyond the disc's rim is taken to the rim, the horizon in that direction;
// at the centre the light is overhead and keeps its azimuth. The azimuth
// comes back in (-180, 180].
TLightDirection DraggedLight(TLightDirection AtPress, double Dx, double Dy, double Radius);
