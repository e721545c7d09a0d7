#pragma once

#include <QImage>

class TBitmap;

// A QImage over the bitmap's own rows, not a copy: valid while the bitmap
// lives and keeps its size. Its copy() is an image of its own.
QImage BitmapImage(const TBitmap &Bitmap);
