#include "render/arguments.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/extended.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/sametext.h"
#include "render/bandrenderer.h"
#include "render/tilegrid.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

enum class TOptionId { Seed, Tiles, TileSize, Output, Format, Color, Compression, Threads, Help, Version };

struct TOption {
    TOptionId Id;
    std::string_view LongName;
    std::string_view ShortName;
    bool TakesValue;
};

constexpr std::array KnownOptions{
    TOption{TOptionId::Seed, "--seed", "", true},
    TOption{TOptionId::Tiles, "--tiles", "", true},
    TOption{TOptionId::TileSize, "--tile-size", "", true},
    TOption{TOptionId::Output, "--output", "-o", true},
    TOption{TOptionId::Format, "--format", "", true},
    TOption{TOptionId::Color, "--color", "", true},
    TOption{TOptionId::Compression, "--compression", "", true},
    TOption{TOptionId::Threads, "--threads", "-j", true},
    TOption{TOptionId::Help, "--help", "-h", false},
    TOption{TOptionId::Version, "--version", "", false},
};

const TOption *FindOption(std::string_view Name)
{
    const auto Found = std::find_if(KnownOptions.begin(), KnownOptions.end(),
        [Name](const TOption &Option) { return Name == Option.LongName || Name == Option.ShortName; });
    return Found == KnownOptions.end() ? nullptr : &*Found;
}

bool AllDigits(std::string_view Text)
{
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// A whole number from Min to Max, or why Text is not one.
struct TNumber {
    std::uint64_t Value = 0;
    std::string Problem;
};

TNumber ReadNumber(const std::string_view Given, std::uint64_t Min, std::uint64_t Max)
{
    std::string_view Text = Given;
    // "-0" is zero, and no more negative than "0" is.
    const bool Signed = Text.size() > 1 && Text.front() == '-' && AllDigits(Text.substr(1));
    if (Signed && Text.find_first_not_of('0', 1) != std::string_view::npos)
        return {0, QuotedText(Given) + " is negative"};
    if (Signed)
        Text.remove_prefix(1);
    else if (!AllDigits(Text))
        return {0, QuotedText(Given) + " is not a whole number"};
    TNumber Number;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Number.Value);
    if (Result.ec != std::errc() || Number.Value < Min || Number.Value > Max)
        Number.Problem = QuotedText(Given) + " is out of range (" + std::to_string(Min) + " to " + std::to_string(Max) + ")";
    return Number;
}

// Word values are read in either case, as format names are.
std::optional<TImageColor> ColorNamed(std::string_view Name)
{
    if (SameText(Name, "grey") || SameText(Name, "gray"))
        return TImageColor::Grey;
    if (SameText(Name, "rgb"))
        return TImageColor::Rgb;
    return std::nullopt;
}

std::optional<TCompression> CompressionNamed(std::string_view Name)
{
    if (SameText(Name, "fast"))
        return TCompression::Fast;
    if (SameText(Name, "default"))
        return TCompression::Default;
    if (SameText(Name, "best"))
        return TCompression::Best;
    return std::nullopt;
}

std::optional<TImageFormat> FormatOfPath(const std::string &Path)
{
    if (Path == "-")
        return TImageFormat::Ppm;
    return ImageFormatOfPath(Path);
}

int DefaultThreads(const TMachine &Machine)
{
    return std::clamp(Machine.Cores, 1, MaxThreads);
}

// "3.5 GiB", or "24.0 MiB" below a GiB, where a limit may well be set.
std::string MemorySize(std::uint64_t Bytes)
{
    constexpr double MiB = 1024.0 * 1024.0, GiB = 1024.0 * MiB;
    const bool Large = static_cast<double>(Bytes) >= GiB;
    std::array<char, 32> Text{};
    std::snprintf(Text.data(), Text.size(), Large ? "%.1f GiB" : "%.1f MiB", static_cast<double>(Bytes) / (Large ? GiB : MiB));
    return Text.data();
}

// "PGM", as a format is named in a sentence.
std::string FormatInProse(TImageFormat Format)
{
    std::string Name(ImageFormatName(Format));
    std::ranges::transform(Name, Name.begin(), [](unsigned char Letter) { return static_cast<char>(std::toupper(Letter)); });
    return Name;
}

// What the command line gives beside the options' values: the format, if
// any, and whether the settings that only a PNG follows were given.
struct TGiven {
    std::optional<TImageFormat> Format;
    bool Color = false;
    bool Compression = false;
};

// Reads one option's value into Options; returns the problem, if any.
std::string ApplyOption(TOptionId Id, std::string_view Value, TRenderOptions &Options, TGiven &Given)
{
    switch (Id) {
    case TOptionId::Seed: {
        const TNumber Seed = ReadNumber(Value, 0, UINT32_MAX);
        Options.Seed = static_cast<std::uint32_t>(Seed.Value);
        return Seed.Problem;
    }
    case TOptionId::Tiles: {
        const std::size_t Cross = Value.find_first_of("xX");
        if (Cross == std::string_view::npos)
            return QuotedText(Value) + " is not of the form COLSxROWS";
        const TNumber Columns = ReadNumber(Value.substr(0, Cross), 1, MaxImageSide);
        if (!Columns.Problem.empty())
            return "the column count " + Columns.Problem;
        const TNumber Rows = ReadNumber(Value.substr(Cross + 1), 1, MaxImageSide);
        if (!Rows.Problem.empty())
            return "the row count " + Rows.Problem;
        Options.Columns = static_cast<int>(Columns.Value);
        Options.Rows = static_cast<int>(Rows.Value);
        return {};
    }
    case TOptionId::TileSize: {
        const TNumber Size = ReadNumber(Value, 1, MaxImageSide);
        Options.TileSize = static_cast<int>(Size.Value);
        return Size.Problem;
    }
    case TOptionId::Output:
        Options.Output = Value;
        return Value.empty() ? "the file name is empty" : "";
    case TOptionId::Format:
        Given.Format = ImageFormatNamed(Value);
        return Given.Format ? "" : QuotedText(Value) + " is not png, ppm or pgm";
    case TOptionId::Color: {
        const std::optional<TImageColor> Color = ColorNamed(Value);
        Options.Color = Color.value_or(TImageColor::Grey);
        Given.Color = true;
        return Color ? "" : QuotedText(Value) + " is not grey or rgb";
    }
    case TOptionId::Compression: {
        const std::optional<TCompression> Compression = CompressionNamed(Value);
        Options.Compression = Compression.value_or(TCompression::Default);
        Given.Compression = true;
        return Compression ? "" : QuotedText(Value) + " is not fast, default or best";
    }
    case TOptionId::Threads: {
        const TNumber Threads = ReadNumber(Value, 1, MaxThreads);
        Options.Threads = static_cast<int>(Threads.Value);
        return Threads.Problem;
    }
    case TOptionId::Help:
    case TOptionId::Version:
        break; // they take no value
    }
    return {};
}

} // namespace

TEncoderSettings EncoderSettings(const TRenderOptions &Options)
{
    return {Options.Color, Options.Compression, Options.Threads};
}

TParsedArguments ParseArguments(std::span<const std::string_view> Args, const TMachine &Machine)
{
    TRenderOptions Options;
    Options.Threads = DefaultThreads(Machine);
    TGiven Given;

    for (std::size_t Index = 0; Index < Args.size(); ++Index) {
        const std::string_view Arg = Args[Index];
        // The end of the options; no operand may follow.
        if (Arg == "--") {
            if (Index + 1 < Args.size())
                return TUsageError{"unexpected argument " + QuotedText(Args[Index + 1])};
            break;
        }
        if (!Arg.starts_with('-') || Arg == "-")
            return TUsageError{"unexpected argument " + QuotedText(Arg)};
        // "--name=value", "--name value", "-xvalue" or "-x value".
        std::string_view Name = Arg;
        std::optional<std::string_view> Value;
        if (Arg.starts_with("--")) {
            if (const std::size_t Equals = Arg.find('='); Equals != std::string_view::npos) {
                Name = Arg.substr(0, Equals);
                Value = Arg.substr(Equals + 1);
            }
        } else if (Arg.size() > 2) {
            Name = Arg.substr(0, 2);
            Value = Arg.substr(2);
        }

        const TOption *Option = FindOption(Name);
        if (!Option)
            return TUsageError{"unknown option " + QuotedText(Name)};
        if (!Option->TakesValue) {
            if (Value)
                return TUsageError{std::string(Name) + " takes no value"};
            return Option->Id == TOptionId::Help ? TInfoRequest::Help : TInfoRequest::Version;
        }
        if (!Value) {
            if (Index + 1 == Args.size())
                return TUsageError{std::string(Name) + " needs a value"};
            Value = Args[++Index];
        }
        if (std::string Problem = ApplyOption(Option->Id, *Value, Options, Given); !Problem.empty())
            return TUsageError{std::string(Name) + ": " + Problem};
    }

    // An empty name is refused where it is given, so empty here means none.
    if (Options.Output.empty())
        return TUsageError{"--output FILE is missing"};
    if (!Given.Format)
        Given.Format = FormatOfPath(Options.Output);
    if (!Given.Format)
        return TUsageError{"--output: cannot tell the format of " + QuotedText(Options.Output) +
            "; name it .png, .ppm or .pgm, or give --format"};
    Options.Format = *Given.Format;
    // A PPM or PGM has one colour and no compression: what it cannot follow
    // is refused rather than ignored.
    if (const std::optional<TImageColor> Stored = StoredColor(Options.Format, Options.Color)) {
        const std::string File = "a " + FormatInProse(Options.Format) + " file";
        if (Given.Color && Options.Color != *Stored)
            return TUsageError{"--color: " + File + " holds " + (*Stored == TImageColor::Grey ? "grey" : "RGB") + " only"};
        if (Given.Compression)
            return TUsageError{"--compression: " + File + " is not compressed"};
    }

    // The image's sides, as the two options make them.
    const std::int64_t Width = std::int64_t{Options.Columns} * Options.TileSize;
    const std::int64_t Height = std::int64_t{Options.Rows} * Options.TileSize;
    if (std::max(Width, Height) > MaxImageSide)
        return TUsageError{"--tiles and --tile-size: " + std::to_string(Options.Columns) + "x" + std::to_string(Options.Rows) +
            " tiles of " + std::to_string(Options.TileSize) + " pixels make an image of " + std::to_string(Width) + " x " +
            std::to_string(Height) + " pixels, more than the " + std::to_string(MaxImageSide) + " a side that PNG, PPM and PGM hold"};

    const TBandPlan Bands(Options.Columns, Options.Rows, Options.TileSize);
    const std::uint64_t Needed = TTileGrid::MemoryBytes(Options.Columns, Options.Rows) + Bands.MemoryBytes() +
        TTileEngine::MemoryBytes(Options.TileSize) +
        EncoderMemoryBytes(Options.Format, static_cast<int>(Width), static_cast<int>(Height), EncoderSettings(Options));
    if (Needed > Machine.MemoryBytes)
        return TUsageError{"--tiles: " + std::to_string(Options.Columns) + "x" + std::to_string(Options.Rows) + " of " +
            std::to_string(Options.TileSize) + " pixels needs " + MemorySize(Needed) + " of memory, more than the " +
            MemorySize(Machine.MemoryBytes) + " available"};
    return Options;
}

std::string HelpText(const TMachine &Machine)
{
    const std::string Threads = std::to_string(DefaultThreads(Machine));
    return "Usage: paver-render -o FILE [OPTION]...\n"
           "Renders a random pavement of grey tiles to a PNG, PPM or PGM file.\n"
           "\n"
           "  -o, --output FILE      where to write; '-' is standard output\n"
           "      --format png|ppm|pgm\n"
           "                         the file format (default: by the extension of FILE,\n"
           "                         ppm on standard output)\n"
           "      --color grey|rgb   how a PNG stores the pixels (default: grey, 8 bits a\n"
           "                         pixel, as every pixel is grey; rgb: 24 bits); a PPM\n"
           "                         takes rgb only, a PGM grey only\n"
           "      --compression fast|default|best\n"
           "                         how hard a PNG is compressed (default: default):\n"
           "                         fast takes a third of default's time for a tenth\n"
           "                         more bytes, best some 8 times its time for a sixth\n"
           "                         fewer bytes; a PPM or PGM takes none\n"
           "      --seed N           the random seed, 0 to 4294967295 (default: one from\n"
           "                         the clock, printed on standard error as 'seed: N')\n"
           "      --tiles COLSxROWS  the size in tiles (default: 10x10)\n"
           "      --tile-size N      pixels a side of each tile (default: 30); the same\n"
           "                         seed gives the same pavement at every size, finer\n"
           "                         or coarser\n"
           "  -j, --threads N        threads that render and compress, 1 to " + std::to_string(MaxThreads) + "\n"
           "                         (default: the cores it may use, here " + Threads + ")\n"
           "  -h, --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "The same seed and size give the same pixels for any thread count.\n"
           "Exit status: 0 done, 1 the output could not be written, 2 bad arguments.\n";
}

std::string VersionText()
{
    // Which 80-bit arithmetic the pixels come from, for whoever compares builds.
    return std::string("paver-render " PAVER_VERSION "\nextended arithmetic: ") + ExtendedArithmeticName + "\n";
}
