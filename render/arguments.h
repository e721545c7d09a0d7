#pragma once

#include "imagefile/imageencoder.h"
#include "platform/runtime/graphics.h"
#include "render/bandrenderer.h"
#include "render/normalmapwriter.h"
#include "render/roughnessmapwriter.h"
#include "tiles/tilefromtables.h"
#include "tiles/tilepainter.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// What paver-render is asked to make.
struct TRenderOptions {
    std::optional<std::uint32_t> Seed; // none: take one from the clock
    int Columns = 10;
    int Rows = 10;
    std::string Output; // "-" for standard output
    TImageFormat Format = TImageFormat::Ppm;
    int Threads = 1;
    // How a PNG stores its pixels; a PPM is always RGB and a PGM grey.
    TImageColor Color = TImageColor::Grey;
    TCompression Compression = TCompression::Default;
    int TileSize = NativeTileSize; // pixels a side
    TGraphicsColor TileColor = PrimaryColor;
    // The maps beside the albedo (Output), empty where not asked for; each
    // in the format its name or standard output gives it.
    std::string HeightOutput{};
    TImageFormat HeightFormat = TImageFormat::Pgm;
    std::string NormalOutput{};
    TImageFormat NormalFormat = TImageFormat::Ppm;
    TNormalSettings Normal{};
    // The 8-bit grey maps: roughness and ambient occlusion.
    std::string RoughnessOutput{};
    TImageFormat RoughnessFormat = TImageFormat::Pgm;
    double SurfaceRoughness = TRoughnessMapWriter::DefaultRoughness;
    std::string OcclusionOutput{};
    TImageFormat OcclusionFormat = TImageFormat::Pgm;

    friend bool operator==(const TRenderOptions &, const TRenderOptions &) = default;
};

enum class TInfoRequest { Help, Version };

// A command line that cannot be run: Message names the option and the problem.
struct TUsageError {
    std::string Message;
};

using TParsedArguments = std::variant<TRenderOptions, TInfoRequest, TUsageError>;

// What the command line is checked against: the default thread count and the
// memory that a pavement's tile grid and bands must fit in.
struct TMachine {
    int Cores;
    std::uint64_t MemoryBytes;
};

// PNG caps a side at 2^31 - 1 pixels; PPM readers keep sizes in an int.
inline constexpr int MaxImageSide = std::numeric_limits<std::int32_t>::max();
inline constexpr int MaxThreads = 1024;

// Reads the arguments after the program name. Options are taken left to
// right; a later value replaces an earlier one, and --help or --version
// ends the reading.
TParsedArguments ParseArguments(std::span<const std::string_view> Args, const TMachine &Machine);

// What the encoders of the albedo, the height map, the normal map and the
// 8-bit grey maps are asked for.
TEncoderSettings EncoderSettings(const TRenderOptions &Options);
TEncoderSettings HeightEncoderSettings(const TRenderOptions &Options);
TEncoderSettings NormalEncoderSettings(const TRenderOptions &Options);
TEncoderSettings GreyMapEncoderSettings(const TRenderOptions &Options);

// What the bands of the render hold: pixels for an albedo, heights for a map.
TBandContents BandContents(const TRenderOptions &Options);

// The largest tile size at which the render of Options' tiles and files
// fits Machine's memory and the image's side limit, searched as the memory
// needed grows with the size; 0 where not even one pixel fits.
int LargestTileSize(TRenderOptions Options, const TMachine &Machine);

// "opengl" or "directx", as --normal-convention takes a convention.
std::string_view ConventionName(TNormalConvention Convention);

// "rrggbb", as --tile-color takes a colour.
std::string HexOfColor(TGraphicsColor Color);

std::string HelpText(const TMachine &Machine);
std::string VersionText();
