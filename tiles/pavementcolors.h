#pragma once

#include "platform/runtime/graphics.h"

#include <vector>

// Every colour that a pavement of tiles of TileColor can have, at any tile
// size, each once: a pixel's shade depends on its distance to the groove
// alone, each channel stepping at distances of its own, and the edge band
// lightens the shade. The shades come first, by distance from the groove,
// then the band's, so that colours that lie side by side in a pavement lie
// side by side here too.
std::vector<TGraphicsColor> PavementColors(TGraphicsColor TileColor);

// Every colour of a pavement whose tiles differ by Variation
// (TTileVariation), in any pavement, at any size: those of PavementColors
// brightened at each level in turn, each colour once.
std::vector<TGraphicsColor> PavementColors(TGraphicsColor TileColor, double Variation);
