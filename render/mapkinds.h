#pragma once

#include "imagefile/imageencoder.h"

#include <array>
#include <cstdint>
#include <string_view>

// The kinds of file a render writes. Each is described once, in MapKinds,
// so that a new map is one more entry there.
enum class TMapKind { Albedo, Height, Normal, Roughness, Occlusion, Orm };

// The formats that can hold a map, as a set.
class TFormatSet {
public:
    constexpr TFormatSet(std::initializer_list<TImageFormat> Formats)
    {
        for (const TImageFormat Format : Formats)
            FBits |= Bit(Format);
    }
    constexpr bool Holds(TImageFormat Format) const { return (FBits & Bit(Format)) != 0; }

private:
    static constexpr std::uint8_t Bit(TImageFormat Format) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Format)); }
    std::uint8_t FBits = 0;
};

struct TMapKindInfo {
    TMapKind Kind;
    // As a sentence names it: "the height map".
    std::string_view Name;
    // What a file of it beside the albedo adds to the albedo's stem.
    std::string_view FileSuffix;
    TFormatSet Formats;
    // Its format where its name does not tell: on standard output, and
    // beside an albedo whose format cannot hold it.
    TImageFormat OwnFormat;
    // What its samples are, in prose: "16-bit grey".
    std::string_view Samples;
    // Whether it is made from the heights rather than the pixels.
    bool FromHeights;
};

inline constexpr std::array MapKinds{
    TMapKindInfo{TMapKind::Albedo, "the albedo", "", {TImageFormat::Png, TImageFormat::Ppm, TImageFormat::Pgm}, TImageFormat::Ppm,
        "colours", false},
    TMapKindInfo{TMapKind::Height, "the height map", "-height", {TImageFormat::Png, TImageFormat::Pgm, TImageFormat::Exr}, TImageFormat::Pgm,
        "16-bit grey", true},
    TMapKindInfo{TMapKind::Normal, "the normal map", "-normal", {TImageFormat::Png, TImageFormat::Ppm}, TImageFormat::Ppm, "R, G, B", true},
    TMapKindInfo{TMapKind::Roughness, "the roughness map", "-roughness", {TImageFormat::Png, TImageFormat::Pgm}, TImageFormat::Pgm,
        "8-bit grey", true},
    TMapKindInfo{TMapKind::Occlusion, "the occlusion map", "-occlusion", {TImageFormat::Png, TImageFormat::Pgm}, TImageFormat::Pgm,
        "8-bit grey", true},
    TMapKindInfo{TMapKind::Orm, "the occlusion-roughness-metallic map", "-orm", {TImageFormat::Png, TImageFormat::Ppm}, TImageFormat::Ppm,
        "R, G, B", true},
};

const TMapKindInfo &MapKindInfo(TMapKind Kind);

// What the rows of a map hold as they are stored: the albedo's as the tile
// colour allows (in a PNG grey where every pixel is a grey, else indexed
// where the pavement's colours fit a palette, else RGB), a map's its own.
TImageColor DefaultColor(TMapKind Kind, TImageFormat Format, bool GreyTiles, bool PaletteFits = true);

// ".png or .pgm": the extensions of the formats that hold Kind's 8- or
// 16-bit samples, for messages.
std::string KnownExtensions(TMapKind Kind);
