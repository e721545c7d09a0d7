#pragma once

#include "platform/runtime/graphics.h"

// Moves each channel of BaseColor toward white by LightPercentFact percent
// (0 keeps it, 100 gives white). The two terms of the blend are rounded
// apart, so a result may be one level off the ideal blend; that rounding is
// part of the picture.
TGraphicsColor LightenColor(TGraphicsColor BaseColor, double LightPercentFact);
