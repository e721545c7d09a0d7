#pragma once

#include "imagefile/imageencoder.h"
#include "platform/runtime/wordtable.h"
#include "render/mapkinds.h"
#include "render/pavementlook.h"

#include <array>
#include <string>
#include <string_view>

// paver-render's options, the words that both its parser reads and the
// window's Copy command writes.

// MapFile: any map's, named in MapKinds.
enum class TOptionId { Seed, Pavement, Tiles, TileSize, Size, TileColor, MapFile, Material, TileMetres, NormalConvention, Relief,
    SurfaceRoughness, Variation, Format, Color, Compression, Threads, Help, Version };

struct TOption {
    TOptionId Id;
    std::string_view LongName;
    std::string_view ShortName;
    bool TakesValue;
    TMapKind Map = TMapKind::Albedo; // MapFile's
};

inline constexpr std::array KnownOptions{
    TOption{TOptionId::Seed, "--seed", "", true},
    TOption{TOptionId::Pavement, "--pavement", "", true},
    TOption{TOptionId::Tiles, "--tiles", "", true},
    TOption{TOptionId::TileSize, "--tile-size", "", true},
    TOption{TOptionId::Size, "--size", "", true},
    TOption{TOptionId::TileColor, "--tile-color", "", true},
    TOption{TOptionId::Material, "--material", "", true},
    TOption{TOptionId::TileMetres, "--tile-metres", "", true},
    TOption{TOptionId::NormalConvention, "--normal-convention", "", true},
    TOption{TOptionId::Relief, "--relief", "", true},
    TOption{TOptionId::SurfaceRoughness, "--surface-roughness", "", true},
    TOption{TOptionId::Variation, "--variation", "", true},
    TOption{TOptionId::Format, "--format", "", true},
    TOption{TOptionId::Color, "--color", "", true},
    TOption{TOptionId::Compression, "--compression", "", true},
    TOption{TOptionId::Threads, "--threads", "-j", true},
    TOption{TOptionId::Help, "--help", "-h", false},
    TOption{TOptionId::Version, "--version", "", false},
};

// The word values of the options, read in either case, as format names are.
inline constexpr TWordTable<TImageColor, 4> ColorNames{{
    {"indexed", TImageColor::Indexed},
    {"grey", TImageColor::Grey},
    {"gray", TImageColor::Grey},
    {"rgb", TImageColor::Rgb},
}};

inline constexpr TWordTable<TCompression, 3> CompressionNames{{
    {"fast", TCompression::Fast},
    {"default", TCompression::Default},
    {"best", TCompression::Best},
}};

inline constexpr TWordTable<TNormalConvention, 2> ConventionNames{{
    {"opengl", TNormalConvention::OpenGl},
    {"directx", TNormalConvention::DirectX},
}};

// The file name of standard output.
inline constexpr std::string_view StandardOutput = "-";

std::string_view LongNameOf(TOptionId Id);
// The option that names a file of Map: "--output", "--height" … (MapKinds')
std::string_view OptionOfMap(TMapKind Map);
// The option that names a material file: "--material".
std::string_view MaterialOptionName();

// The shortest text that reads back as Value.
std::string DecimalText(double Value);
