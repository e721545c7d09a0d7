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

struct TPngFile {
    std::uint32_t StoredFormat = 0; // as libpng's PNG_FORMAT_* flags
    TImage Image;
};

// Decodes a PNG file with libpng into 8-bit RGB. A grey file's samples are
// decoded as grey, without libpng's conversion, and made R, G, B alike.
TPngFile ReadPng(const std::filesystem::path &Path);

// An image of 16-bit grey samples, row by row.
struct TGrey16Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint16_t> Samples;
};

// Decodes a PNG file of 16-bit grey samples with libpng; throws for any
// other kind. libpng's simplified reader would make the samples linear, so
// its own reader gives them as stored.
TGrey16Image ReadPng16(const std::filesystem::path &Path);
