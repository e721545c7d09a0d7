#pragma once

#include "imagefile/imageencoder.h"
#include "tiles/tilefromtables.h"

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

// What the encoder is asked for.
TEncoderSettings EncoderSettings(const TRenderOptions &Options);

std::string HelpText(const TMachine &Machine);
std::string VersionText();
