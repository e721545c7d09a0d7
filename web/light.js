// Where the preview's distant light stands and how a drag moves it, as the
// window's preview has it (shading/lightdirection): degrees, the azimuth
// counterclockwise from the image's right (90 is its top), the elevation
// above the image's plane.

const Radians = Math.PI / 180;
// Nearer the disc's centre than this, the point's angle is rounding noise.
const Centre = 1e-9;

export const DefaultLight = Object.freeze({ azimuth: 135, elevation: 45 });

// The unit vector toward the light: x to the image's right, y up it, z out
// of it, the axes of an OpenGL normal map.
export function LightVector({ azimuth, elevation }) {
    const Across = Math.cos(elevation * Radians);
    return [Across * Math.cos(azimuth * Radians), Across * Math.sin(azimuth * Radians), Math.sin(elevation * Radians)];
}

// The light after a drag of Dx, Dy pixels (right, down) from where it was
// at the press: its point on the unit disc below the sky follows the
// pointer, Radius pixels moving it from overhead to the horizon, and a point
// beyond the rim is taken to the rim.
export function DraggedLight(AtPress, Dx, Dy, Radius) {
    const [StartX, StartY] = LightVector(AtPress);
    const X = StartX + Dx / Radius;
    const Y = StartY - Dy / Radius;
    const FromCentre = Math.hypot(X, Y);
    if (FromCentre < Centre)
        return { azimuth: AtPress.azimuth, elevation: 90 };
    return { azimuth: Math.atan2(Y, X) / Radians, elevation: FromCentre >= 1 ? 0 : Math.acos(FromCentre) / Radians };
}
