#pragma once

#include "render/mapkinds.h"
#include "render/normalmapwriter.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

// paver-render's options, the words that both its parser reads and the
// window's Copy command writes.

enum class TOptionId { Seed, Pavement, Tiles, TileSize, Size, TileColor, Output, Height, Normal, Roughness, Occlusion, Orm, Material,
    TileMetres, NormalConvention, Relief, SurfaceRoughness, Variation, Format, Color, Compression, Threads, Help, Version };

struct TOption {
    TOptionId Id;
    std::string_view LongName;
    std::string_view ShortName;
    bool TakesValue;
};

inline constexpr std::array KnownOptions{
    TOption{TOptionId::Seed, "--seed", "", true},
    TOption{TOptionId::Pavement, "--pavement", "", true},
    TOption{TOptionId::Tiles, "--tiles", "", true},
    TOption{TOptionId::TileSize, "--tile-size", "", true},
    TOption{TOptionId::Size, "--size", "", true},
    TOption{TOptionId::TileColor, "--tile-color", "", true},
    TOption{TOptionId::Output, "--output", "-o", true},
    TOption{TOptionId::Height, "--height", "", true},
    TOption{TOptionId::Normal, "--normal", "", true},
    TOption{TOptionId::Roughness, "--roughness", "", true},
    TOption{TOptionId::Occlusion, "--occlusion", "", true},
    TOption{TOptionId::Orm, "--orm", "", true},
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

// The options that name a file, and the map each writes.
inline constexpr std::array FileOptions{
    std::pair{TOptionId::Output, TMapKind::Albedo},
    std::pair{TOptionId::Height, TMapKind::Height},
    std::pair{TOptionId::Normal, TMapKind::Normal},
    std::pair{TOptionId::Roughness, TMapKind::Roughness},
    std::pair{TOptionId::Occlusion, TMapKind::Occlusion},
    std::pair{TOptionId::Orm, TMapKind::Orm},
};
static_assert(FileOptions.size() == MapKinds.size(), "every map has its option");

inline constexpr std::array<std::pair<TNormalConvention, std::string_view>, 2> ConventionNames{
    std::pair{TNormalConvention::OpenGl, "opengl"},
    std::pair{TNormalConvention::DirectX, "directx"},
};

// The file name of standard output.
inline constexpr std::string_view StandardOutput = "-";

std::string_view LongNameOf(TOptionId Id);
// The option that names a file of Map: "--output", "--height" …
std::string_view OptionOfMap(TMapKind Map);
// The option that names a material file: "--material".
std::string_view MaterialOptionName();

// The shortest text that reads back as Value.
std::string DecimalText(double Value);
