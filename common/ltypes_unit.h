#pragma once

#include "platform/runtime/extended.h"

// A point in the plane; pixel (i, j) is the point (i, j), y downward.
struct TSimpleCoords2D {
    TExtended X;
    TExtended Y;
};
