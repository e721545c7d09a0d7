#pragma once

#include "platform/win32/win32api.h"

#include <cstdint>
#include <vector>

class TBitmap;

// A bitmap as a 24-bit device-independent bitmap: Windows takes its
// samples as B, G, R bytes and its rows from the bottom, each row padded to
// four bytes as TBitmap's are.
BITMAPINFOHEADER DibHeader(const TBitmap &Bitmap);
std::vector<std::uint8_t> DibRows(const TBitmap &Bitmap);
