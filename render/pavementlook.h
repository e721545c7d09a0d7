#pragma once

#include "platform/runtime/graphics.h"
#include "render/imagesize.h"
#include "tiles/tilefromtables.h"
#include "tiles/tilepainter.h"
#include "tiles/tilescale.h"

#include <cstdint>
#include <limits>
#include <optional>

// What a pavement looks like, its defaults and its limits: plain data, so
// that what includes a request need not include the writers that draw it.

// PNG caps a side at 2^31 - 1 pixels; PPM readers keep sizes in an int.
inline constexpr int MaxImageSide = std::numeric_limits<std::int32_t>::max();
inline constexpr int MaxThreads = 1024;
// The pavement window's tiles (TPavementGenerator::PavementTiles), and a
// render's unless told.
inline constexpr int DefaultTiles = 10;
inline constexpr double MinRelief = 0;
inline constexpr double MaxRelief = 100;
// The pavements of a seed that a render may skip to reach the one it makes:
// more clicks than anyone makes in a window.
inline constexpr std::uint32_t MaxPavement = 1'000'000;
// The roughness of the tiles' surface unless told: a honed stone's.
inline constexpr double DefaultSurfaceRoughness = 0.65;

// A tile's real side in a material: a millimetre to a hundred metres.
inline constexpr double MinTileMetres = 0.001;
inline constexpr double MaxTileMetres = 100;

// Which way a normal map's green points: up the image (OpenGL) or down it
// (DirectX).
enum class TNormalConvention { OpenGl, DirectX };

struct TNormalSettings {
    TNormalConvention Convention = TNormalConvention::OpenGl;
    // The depth of the groove and the joints, in units of the 30-pixel tile.
    double Relief = 2;

    friend bool operator==(const TNormalSettings &, const TNormalSettings &) = default;
};

// What the pavement looks like, whichever files it is written to.
struct TPavementLook {
    int Columns = DefaultTiles;
    int Rows = DefaultTiles;
    int TileSize = NativeTileSize; // pixels a side, unless ImageSize is given
    // The image's size, which its tiles, still square, fill (FitsTiles):
    // tiles of Width / Columns pixels, not always whole.
    std::optional<TImageSize> ImageSize;
    TGraphicsColor TileColor = PrimaryColor;
    TNormalSettings Normal{};
    // The roughness of the tiles' surface, 0 to 1, rising to 1 in the
    // grooves and the joints.
    double SurfaceRoughness = DefaultSurfaceRoughness;
    // How much the tiles differ in brightness and height, 0 to 1
    // (TTileVariation).
    double Variation = 0;

    friend bool operator==(const TPavementLook &, const TPavementLook &) = default;

    // How the pixels lie over the tiles, the same down as across.
    TTileScale Scale() const { return ImageSize ? TTileScale(ImageSize->Width, Columns) : TTileScale(TileSize); }
    // The image's sides in pixels.
    std::int64_t Width() const { return ImageSize ? ImageSize->Width : std::int64_t{Columns} * TileSize; }
    std::int64_t Height() const { return ImageSize ? ImageSize->Height : std::int64_t{Rows} * TileSize; }
};
