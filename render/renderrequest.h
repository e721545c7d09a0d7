#pragma once

#include "imagefile/imageencoder.h"
#include "material/materialdescription.h"
#include "render/mapkinds.h"
#include "render/pavementlook.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Its images, as MaterialRequest makes them.
    TRenderOutput Albedo;
    TRenderOutput Normals;
    TRenderOutput Orm; // the occlusion, roughness and metallic
    TRenderOutput Displacement;

    friend bool operator==(const TMaterialRequest &, const TMaterialRequest &) = default;

    // Its images in the order a render writes them: the albedo, the
    // normals, the ORM texture and the displacement.
    std::vector<TRenderOutput> Images() const { return {Albedo, Normals, Orm, Displacement}; }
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
    TEncoderSettings EncoderSettings(const TRenderOutput &Output) const
    {
        return {Output.Color, Output.Compression, Threads, {}, RowFormatOf(Output.Map, Output.Color)};
    }
};

// The stored colour of Kind in Format unless one is asked for, for this
// pavement (DefaultColor).
TImageColor DefaultColor(TMapKind Kind, TImageFormat Format, const TPavementLook &Look);
