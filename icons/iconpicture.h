#pragma once

class TBitmap;

// The picture of Paver's icon: a pavement of 2 x 2 fixed tiles of the
// native size, its greys (128 to 180 on a tile) spread over most of 0..255
// so that the grooves still show at 16 pixels.
void DrawIconPavement(TBitmap &Pavement);

// Source scaled smoothly to Side x Side pixels into Scaled: each pixel a
// weighted mean of the source's pixels under a tent as wide as two of
// either image's pixels, whichever are larger, so that a reduction averages
// every pixel it covers and an enlargement is bilinear.
void ScaleSmoothly(const TBitmap &Source, int Side, TBitmap &Scaled);
