#pragma once

#include "shading/positive.h"

#include <algorithm>
#include <cstdint>

// The sRGB transfer curve, both ways, by table: a byte v is the linear
// value L(v / 255), L(c) = c / 12.92 up to c = 0.04045, else
// ((c + 0.055) / 1.055)^2.4; a linear value l in [0, 1] is the byte
// 255 E(l) rounded to nearest, E(l) = 12.92 l up to l = 0.0031308, else
// 1.055 l^(1 / 2.4) - 0.055, with l first rounded to a multiple of
// 1 / EncodeSteps. That keeps the byte within one level of the exact one,
// and every byte comes back from its own linear value.
class TSrgb {
public:
    static constexpr int EncodeSteps = 4096;

    // The tables, built on first use; callers in a loop keep the reference.
    static const TSrgb &Curve();

    float Linear(std::uint8_t Encoded) const { return FDecode[Encoded]; }
    // Values outside [0, 1] are clamped to it; Linear is not NaN.
    std::uint8_t Encoded(float Linear) const { return OfStep(Step(Linear)); }

    // Encoded in two steps, so that loops can do the arithmetic apart from
    // the look-ups: the multiple of 1 / EncodeSteps nearest Linear, clamped,
    // and the byte for it.
    static int Step(float Linear) { return static_cast<int>(std::min(Positive(Linear), 1.0f) * EncodeSteps + 0.5f); }
    std::uint8_t OfStep(int Step) const { return FEncode[Step]; }

private:
    TSrgb();

    float FDecode[256];
    std::uint8_t FEncode[EncodeSteps + 1];
};
