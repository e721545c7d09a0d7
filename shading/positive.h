#pragma once

#include <cmath>

// max(X, 0), exactly (X + |X| is 2X or 0), without the branch that the
// compiler gives std::max for the sake of -0, so that loops of it vectorise.
inline float Positive(float X)
{
    return 0.5f * (X + std::fabs(X));
}
