#pragma once

#include "tiles/tilefromtables.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TBitmap;

// An image as rows of R, G, B bytes with no padding.
struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    friend bool operator==(const TImage &, const TImage &) = default;
};

TImage ImageOf(const TBitmap &Bitmap);

// The pavement of Columns x Rows tiles of TileSize pixels as the tile
// painter lays it, tile by tile into one bitmap: grooves drawn after seeding
// with Seed, column by column, tile (I, J) at (TileSize I, TileSize J).
TImage ReferencePavement(std::uint32_t Seed, int Columns, int Rows, int TileSize = NativeTileSize);

// A binary PPM (P6) or PGM (P5) file's image, grey samples made R, G, B
// alike; an empty image when Content is neither.
TImage ParsePnm(const std::string &Content);

// The image of Width x Height grey samples, each made R, G, B alike.
TImage RgbOfGrey(int Width, int Height, const std::uint8_t *Grey);

// How a PNG file stores its pixels, as far as the tests tell them apart.
enum class TPngSamples { Grey, Rgb, Indexed, Other };

struct TPngFile {
    TPngSamples Stored = TPngSamples::Other;
    TImage Image;
};

// The PNG files are read by the system's reference decoder, not by Paver's
// code: libpng (pngreader_libpng.cpp) and on Windows the Windows Imaging
// Component (pngreader_wic.cpp).

// Decodes a PNG file of 8-bit samples into 8-bit RGB. A grey file's samples
// are decoded as grey, without conversion, and made R, G, B alike; a
// palette file's indices as their colours.
TPngFile ReadPng(const std::filesystem::path &Path);

// An image of 16-bit grey samples, row by row.
struct TGrey16Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint16_t> Samples;
};

// Decodes a PNG file of 16-bit grey samples, as stored; throws for any
// other kind. (libpng's simplified reader would make them linear, so its
// own reader gives them.)
TGrey16Image ReadPng16(const std::filesystem::path &Path);
