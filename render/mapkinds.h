#pragma once

#include "imagefile/imageencoder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A kind's writer (render/mapwriter.h), what it is made from and what its
// memory is counted from.
class TMapWriter;
struct TMapWriterContext;
struct TMapWriterNeed;
using TMakeMapWriter = std::unique_ptr<TMapWriter> (*)(const TMapWriterContext &Context);
using TMapWriterMemory = std::uint64_t (*)(const TMapWriterNeed &Need);

// The kinds of file a render writes. Each is described once, in MapKinds:
// a new map is one more entry there and its writer.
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
    // The channels of its rows (RowFormatOf).
    int Channels;
    // paver-render's option that names its file, the option's short form,
    // if any, and its help, in the lines --help shows it in (OptionHelp
    // fills in {extensions}, {float} and {reach}).
    std::string_view Option;
    std::string_view ShortOption;
    std::string_view OptionHelp;
    TMakeMapWriter MakeWriter;
    TMapWriterMemory WriterMemory;
};

// The makers of the writers of MapKinds and their memory, each defined
// beside its writer.
std::unique_ptr<TMapWriter> MakeAlbedoWriter(const TMapWriterContext &Context);
std::uint64_t AlbedoWriterMemory(const TMapWriterNeed &Need);
std::unique_ptr<TMapWriter> MakeHeightMapWriter(const TMapWriterContext &Context);
std::uint64_t HeightMapWriterMemory(const TMapWriterNeed &Need);
std::unique_ptr<TMapWriter> MakeNormalMapWriter(const TMapWriterContext &Context);
std::uint64_t NormalMapWriterMemory(const TMapWriterNeed &Need);
std::unique_ptr<TMapWriter> MakeRoughnessMapWriter(const TMapWriterContext &Context);
std::uint64_t RoughnessMapWriterMemory(const TMapWriterNeed &Need);
std::unique_ptr<TMapWriter> MakeOcclusionMapWriter(const TMapWriterContext &Context);
std::uint64_t OcclusionMapWriterMemory(const TMapWriterNeed &Need);
std::unique_ptr<TMapWriter> MakeOrmMapWriter(const TMapWriterContext &Context);
std::uint64_t OrmMapWriterMemory(const TMapWriterNeed &Need);

inline constexpr std::array MapKinds{
    TMapKindInfo{TMapKind::Albedo, "the albedo", "", {TImageFormat::Png, TImageFormat::Ppm, TImageFormat::Pgm}, TImageFormat::Ppm,
        "colours", false, 3, "--output", "-o", "the albedo", MakeAlbedoWriter, AlbedoWriterMemory},
    TMapKindInfo{TMapKind::Height, "the height map", "-height", {TImageFormat::Png, TImageFormat::Pgm, TImageFormat::Exr}, TImageFormat::Pgm,
        "16-bit grey", true, 1, "--height", "",
        "the height map, 16-bit grey ({extensions}; a PGM on\n"
        "standard output): 0 along the groove and in the\n"
        "joints, rising to 1 at 15 units of the tile from it;\n"
        "in an .{float} file 32-bit floats, for engines that\n"
        "keep a PNG at 8 bits",
        MakeHeightMapWriter, HeightMapWriterMemory},
    TMapKindInfo{TMapKind::Normal, "the normal map", "-normal", {TImageFormat::Png, TImageFormat::Ppm}, TImageFormat::Ppm, "R, G, B", true, 3,
        "--normal", "",
        "the normal map, 8-bit RGB ({extensions}; a PPM on\n"
        "standard output), tiling as the pavement does",
        MakeNormalMapWriter, NormalMapWriterMemory},
    TMapKindInfo{TMapKind::Roughness, "the roughness map", "-roughness", {TImageFormat::Png, TImageFormat::Pgm}, TImageFormat::Pgm,
        "8-bit grey", true, 1, "--roughness", "",
        "the roughness map, 8-bit grey ({extensions}; a PGM on\n"
        "standard output): the surface's roughness on the\n"
        "tiles, rising to 1 in the groove and the joints",
        MakeRoughnessMapWriter, RoughnessMapWriterMemory},
    TMapKindInfo{TMapKind::Occlusion, "the occlusion map", "-occlusion", {TImageFormat::Png, TImageFormat::Pgm}, TImageFormat::Pgm,
        "8-bit grey", true, 1, "--occlusion", "",
        "the ambient occlusion, 8-bit grey ({extensions}):\n"
        "darker where the surface sinks below what is\n"
        "around it, within {reach} units of the tile",
        MakeOcclusionMapWriter, OcclusionMapWriterMemory},
    TMapKindInfo{TMapKind::Orm, "the occlusion-roughness-metallic map", "-orm", {TImageFormat::Png, TImageFormat::Ppm}, TImageFormat::Ppm,
        "R, G, B", true, 3, "--orm", "",
        "occlusion in red, roughness in green and metallic 0\n"
        "in blue, as glTF packs them, 8-bit RGB ({extensions})",
        MakeOrmMapWriter, OrmMapWriterMemory},
};

// MapKinds lists the kinds in their order, so that a kind is its index.
inline constexpr bool MapKindsInOrder = [] {
    for (std::size_t Index = 0; Index < MapKinds.size(); ++Index)
        if (static_cast<std::size_t>(MapKinds[Index].Kind) != Index)
            return false;
    return true;
}();
static_assert(MapKindsInOrder, "MapKinds lists the kinds in their order");

constexpr std::size_t MapKindIndex(TMapKind Kind)
{
    return static_cast<std::size_t>(Kind);
}
const TMapKindInfo &MapKindInfo(TMapKind Kind);

// What the rows of a map hold as they are stored: the albedo's as the tile
// colour allows (in a PNG grey where every pixel is a grey, else indexed
// where the pavement's colours fit a palette, else RGB), a map's its own.
TImageColor DefaultColor(TMapKind Kind, TImageFormat Format, bool GreyTiles, bool PaletteFits = true);

// The rows Kind's writer hands an encoder that stores them as Color: its
// channels, of 16-bit samples for Grey16, floats for Float32, else bytes.
TRowFormat RowFormatOf(TMapKind Kind, TImageColor Color);

// Kind's OptionHelp, its placeholders filled in.
std::string OptionHelp(TMapKind Kind);

// ".png or .pgm": the extensions of the formats that hold Kind's 8- or
// 16-bit samples, for messages.
std::string KnownExtensions(TMapKind Kind);
