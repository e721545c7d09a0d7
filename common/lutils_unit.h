#pragma once

#include "common/ltypes_unit.h"

#include <cstdint>

double Max(double A, double B);
double Min(double A, double B);
std::int64_t Max(std::int64_t A, std::int64_t B);
std::int64_t Min(std::int64_t A, std::int64_t B);

// Min(TheMax, Max(TheMin, TheVal)): with inverted bounds the result is TheMax.
double LimitToMinMax(double TheVal, double TheMin, double TheMax);
std::int64_t LimitToMinMax(std::int64_t TheVal, std::int64_t TheMin, std::int64_t TheMax);

// Whether Val lies between the bounds, inclusive, in either order.
bool ComprisEntre(double Val, double TheMin, double TheMax);

double Distance(TSimpleCoords2D A, TSimpleCoords2D B);

// Distance from ThePoint to the closed segment TheSegExt1-TheSegExt2,
// rounded to double at the same steps every time, so that the shading built
// on it is reproducible to the last bit.
double DistancePointToSegment(TSimpleCoords2D ThePoint, TSimpleCoords2D TheSegExt1, TSimpleCoords2D TheSegExt2);
