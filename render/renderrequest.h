#pragma once

#include "imagefile/imageencoder.h"
#include "material/materialdescription.h"
#include "platform/runtime/graphics.h"
#include "render/imagesize.h"
#include "render/mapkinds.h"
#include "render/normalmapwriter.h"
#include "render/roughnessmapwriter.h"
#include "tiles/pavementgenerator.h"
#include "tiles/tilefromtables.h"
#include "tiles/tilescale.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// PNG caps a side at 2^31 - 1 pixels; PPM readers keep sizes in an int.
inline constexpr int MaxImageSide = std::numeric_limits<std::int32_t>::max();
inline constexpr int MaxThreads = 1024;
// The pavement window's tiles, and a render's unless told.
inline constexpr int DefaultTiles = TPavementGenerator::PavementTiles;
inline constexpr double MinRelief = 0;
inline constexpr double MaxRelief = 100;
// The pavements of a seed that a render may skip to reach the one it makes:
// more clicks than anyone makes in a window.
inline constexpr std::uint32_t MaxPavement = 1'000'000;

// A tile's real side in a material: a millimetre to a hundred metres.
inline constexpr double MinTileMetres = 0.001;
inline constexpr double MaxTileMetres = 100;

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
    double SurfaceRoughness = TRoughnessMapWriter::DefaultRoughness;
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

// One file of a render: which map, where, in which format, stored how.
struct TRenderOutput {
    TMapKind Map;
    std::string Destination; // UTF-8; "-" for standard output
    TImageFormat Format;
    // How its rows are stored (DefaultColor gives what fits); a PPM and a
    // PGM store what their format holds, and are not compressed.
    TImageColor Color;
    TCompression Compression = TCompression::Default;
    // A normal map's convention where it is not the pavement's: a
    // material's is OpenGL's, as glTF's.
    std::optional<TNormalConvention> Convention{};
    // Made under a temporary name beside Destination and read into the
    // material, never put in place: the images a .glb holds.
    bool Held = false;

    friend bool operator==(const TRenderOutput &, const TRenderOutput &) = default;
};

// A glTF 2.0 material of the pavement on a plane of its real size.
struct TMaterialRequest {
    std::string Destination; // NAME.gltf or NAME.glb, UTF-8
    double TileMetres = DefaultTileMetres;
    // As MaterialRequest makes them: the albedo, the normals, the occlusion,
    // roughness and metallic, and the displacement, in that order.
    std::vector<TRenderOutput> Images;

    friend bool operator==(const TMaterialRequest &, const TMaterialRequest &) = default;

    // The files it puts in place: the images beside it, then itself.
    std::vector<std::string> PlacedFiles() const;
};

// A render: the pavement and its files, made in one pass.
struct TRenderRequest {
    // The pavement of this seed, or of one from the clock; a render handed
    // its tiles draws none.
    std::optional<std::uint32_t> Seed;
    // Which pavement of the seed, from 1: the window's after PavementNumber - 1
    // clicks, for the window's tiles.
    std::uint32_t PavementNumber = 1;
    TPavementLook Pavement;
    std::vector<TRenderOutput> Outputs;
    std::optional<TMaterialRequest> Material;
    int Threads = 1;

    friend bool operator==(const TRenderRequest &, const TRenderRequest &) = default;

    // The image's sides in pixels.
    std::int64_t Width() const { return Pavement.Width(); }
    std::int64_t Height() const { return Pavement.Height(); }
    // Every image the render writes: Outputs, then the material's.
    std::vector<TRenderOutput> Images() const;
    // Every file the render puts in place, in order: Outputs, then the
    // material's (TMaterialRequest::PlacedFiles).
    std::vector<std::string> PlacedFiles() const;
    // The output of Map among Outputs, if one is asked for.
    const TRenderOutput *OutputOf(TMapKind Map) const;
    // Whether an image is made from the pixels, and whether one from the heights.
    bool NeedsPixels() const;
    bool NeedsHeights() const;
    // What the encoder of Output is asked for, but for an indexed albedo's
    // palette, which takes a while to find and changes no memory needed.
    TEncoderSettings EncoderSettings(const TRenderOutput &Output) const { return {Output.Color, Output.Compression, Threads}; }
};

// The stored colour of Kind in Format unless one is asked for, for this
// pavement (DefaultColor).
TImageColor DefaultColor(TMapKind Kind, TImageFormat Format, const TPavementLook &Look);
