/*
 * Parses the renderer's command line into render options, a usage error, or a request for help or
 * the version. ParseArguments walks the arguments once, finds each option in KnownOptions and
 * hands its value to ApplyOption. ApplyOption writes Options or the TGiven record and returns a
 * problem text. SettleFormats then decides each file's format and the albedo's colour from what
 * was given, and the image's size and the memory estimate of RenderMemoryBytes are checked last.
 * LargestTileSize uses the same estimate in a binary search, and the encoder-settings functions
 * build what each writer is given.
 */
#include "render/arguments.h"

#include "imagefile/imageformatnames.h"
#include "platform/runtime/programversion.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/sametext.h"
#include "render/bandrenderer.h"
#include "render/heightmapwriter.h"
#include "render/tilegrid.h"
#include "tiles/pavementcolors.h"
#include "tiles/tileengine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

enum class TOptionId { Seed, Tiles, TileSize, TileColor, Output, Height, Normal, NormalConvention, Relief, Format, Color, Compression, Threads, Help, Version };

struct TOption {
    TOptionId Id;
    std::string_view LongName;
    std::string_view ShortName;
    bool TakesValue;
};

// An empty ShortName means none; FindOption never matches it, since every name ParseArguments
// looks up starts with '-'.
constexpr std::array KnownOptions{
    TOption{TOptionId::Seed, "--seed", "", true},
    TOption{TOptionId::Tiles, "--tiles", "", true},
    TOption{TOptionId::TileSize, "--tile-size", "", true},
    TOption{TOptionId::TileColor, "--tile-color", "", true},
    TOption{TOptionId::Output, "--output", "-o", true},
    TOption{TOptionId::Height, "--height", "", true},
    TOption{TOptionId::Normal, "--normal", "", true},
    TOption{TOptionId::NormalConvention, "--normal-convention", "", true},
    TOption{TOptionId::Relief, "--relief", "", true},
    TOption{TOptionId::Format, "--format", "", true},
    TOption{TOptionId::Color, "--color", "", true},
    TOption{TOptionId::Compression, "--compression", "", true},
    TOption{TOptionId::Threads, "--threads", "-j", true},
    TOption{TOptionId::Help, "--help", "-h", false},
    TOption{TOptionId::Version, "--version", "", false},
};

// A linear search by long or short name; nullptr for an unknown one.
const TOption *FindOption(std::string_view Name)
{
    const auto Found = std::find_if(KnownOptions.begin(), KnownOptions.end(),
        [Name](const TOption &Option) { return Name == Option.LongName || Name == Option.ShortName; });
    return Found == KnownOptions.end() ? nullptr : &*Found;
}

bool AllDigits(std::string_view Text)
{
    // Empty text has no digits, so an empty value is not a whole number.
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// A whole number from Min to Max, or why Text is not one.
struct TNumber {
    std::uint64_t Value = 0;
    std::string Problem;
};

// Only plain decimal digits pass: "+5", " 5" and "5x" are refused. "-007" is negative, but "-000"
// is read as "000", which is zero.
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
    // The text is all digits here, so from_chars fails only on overflow: twenty nines exceed 64
    // bits and are reported out of range, like any value beyond Max.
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
    if (SameText(Name, "indexed"))
        return TImageColor::Indexed;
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

constexpr std::array<std::pair<TNormalConvention, std::string_view>, 2> ConventionNames{
    std::pair{TNormalConvention::OpenGl, "opengl"},
    std::pair{TNormalConvention::DirectX, "directx"},
};

// Read in either case: "OpenGL" is opengl.
std::optional<TNormalConvention> ConventionNamed(std::string_view Name)
{
    for (const auto &[Convention, Known] : ConventionNames)
        if (SameText(Name, Known))
            return Convention;
    return std::nullopt;
}

// "RRGGBB" in hexadecimal, red first, with or without a leading '#'.
std::optional<TGraphicsColor> ColorOfHex(std::string_view Text)
{
    // "#FF8000" gives red 255, green 128 and blue 0: the value 0xFF8000 shifted by 16, 8 and 0
    // bits, each cut to its low byte.
    if (Text.starts_with('#'))
        Text.remove_prefix(1);
    std::uint32_t Value = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value, 16);
    // Exactly six digits, all of them read, and no sign. The size test comes first, so front() is
    // never read on an empty text.
    if (Text.size() != 6 || Result.ec != std::errc() || Result.ptr != Text.data() + Text.size() || Text.front() == '-' || Text.front() == '+')
        return std::nullopt;
    return RGBToColor(static_cast<std::uint8_t>(Value >> 16), static_cast<std::uint8_t>(Value >> 8), static_cast<std::uint8_t>(Value));
}

// A file name of one dash, allowed for at most one of the three outputs.
constexpr std::string_view StandardOutput = "-";

// What the command line gives beside the options' values: the format and
// the colour, if any, and whether the compression, which only a PNG
// follows, was given.
struct TGiven {
    std::optional<TImageFormat> Format;
    std::optional<TImageColor> Color;
    bool Compression = false;
};

int DefaultThreads(const TMachine &Machine)
{
    // At least 1 even where Cores is 0, and never more than MaxThreads.
    return std::clamp(Machine.Cores, 1, MaxThreads);
}

// "3.5 GiB", or "24.0 MiB" below a GiB, where a limit may well be set.
std::string MemorySize(std::uint64_t Bytes)
{
    // 3758096384 bytes gives "3.5 GiB"; 25165824 gives "24.0 MiB".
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
    // Through unsigned char, since toupper takes only values that fit one.
    std::ranges::transform(Name, Name.begin(), [](unsigned char Letter) { return static_cast<char>(std::toupper(Letter)); });
    return Name;
}

// Reads one option's value into Options; returns the problem, if any.
std::string ApplyOption(TOptionId Id, std::string_view Value, TRenderOptions &Options, TGiven &Given)
{
    // Each case stores its value even when it is refused, as ParseArguments stops at the first
    // problem; a repeated option keeps its last value.
    switch (Id) {
    case TOptionId::Seed: {
        const TNumber Seed = ReadNumber(Value, 0, UINT32_MAX);
        Options.Seed = static_cast<std::uint32_t>(Seed.Value);
        return Seed.Problem;
    }
    case TOptionId::Tiles: {
        // Split at the first x or X: "12x8" gives 12 columns and 8 rows, while "12x8x2" leaves
        // "8x2" for the rows, which is not a whole number.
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
    case TOptionId::TileColor: {
        const std::optional<TGraphicsColor> Color = ColorOfHex(Value);
        Options.TileColor = Color.value_or(PrimaryColor);
        return Color ? "" : QuotedText(Value) + " is not a colour RRGGBB of six hexadecimal digits";
    }
    case TOptionId::Output:
    case TOptionId::Height:
    case TOptionId::Normal:
        (Id == TOptionId::Output ? Options.Output : Id == TOptionId::Height ? Options.HeightOutput : Options.NormalOutput) = Value;
        // The chosen field is set even to an empty name, which is refused here, so later an empty
        // field means the option was not given.
        return Value.empty() ? "the file name is empty" : "";
    case TOptionId::NormalConvention: {
        const std::optional<TNormalConvention> Convention = ConventionNamed(Value);
        Options.Normal.Convention = Convention.value_or(TNormalConvention::OpenGl);
        // The message is built from the same table the parser reads, so the names it offers are
        // the names it accepts.
        return Convention ? "" : QuotedText(Value) + " is not " + std::string(ConventionNames[0].second) + " or " + std::string(ConventionNames[1].second);
    }
    case TOptionId::Relief: {
        double Relief = 0;
        // The whole text must be read, so "2cm" fails; "inf" and "nan", which from_chars reads,
        // fail the finite test.
        const auto Result = std::from_chars(Value.data(), Value.data() + Value.size(), Relief);
        Options.Normal.Relief = Relief;
        if (Result.ec != std::errc() || Result.ptr != Value.data() + Value.size() || !std::isfinite(Relief))
            return QuotedText(Value) + " is not a number";
        // 0 and 100 themselves are allowed.
        return Relief < 0 || Relief > 100 ? QuotedText(Value) + " is out of range (0 to 100)" : "";
    }
    case TOptionId::Format:
        Given.Format = ImageFormatNamed(Value);
        return Given.Format ? "" : QuotedText(Value) + " is not png, ppm or pgm";
    case TOptionId::Color:
        Given.Color = ColorNamed(Value);
        return Given.Color ? "" : QuotedText(Value) + " is not indexed, grey or rgb";
    case TOptionId::Compression: {
        const std::optional<TCompression> Compression = CompressionNamed(Value);
        Options.Compression = Compression.value_or(TCompression::Default);
        // Recorded even for "default", so that a file without compression can refuse an explicit
        // --compression.
        Given.Compression = true;
        return Compression ? "" : QuotedText(Value) + " is not fast, default or best";
    }
    case TOptionId::Threads: {
        const TNumber Threads = ReadNumber(Value, 1, MaxThreads);
        Options.Threads = static_cast<int>(Threads.Value);
        return Threads.Problem;
    }
    // Never reached from ParseArguments, which returns for these before calling ApplyOption.
    case TOptionId::Help:
    case TOptionId::Version:
        break; // they take no value
    }
    return {};
}

// The options' formats and colours, once all are read, and what they cannot
// have together; returns the problem, if any.
std::string SettleFormats(TRenderOptions &Options, const TGiven &Given)
{
    // Pointers, so the checks below read the fields themselves.
    const std::array Outputs{&Options.Output, &Options.HeightOutput, &Options.NormalOutput};
    if (std::all_of(Outputs.begin(), Outputs.end(), [](const std::string *Output) { return Output->empty(); }))
        return "--output FILE is missing, and neither --height nor --normal is given";
    // "-o - --height -" is refused, as two files cannot share the one standard output.
    if (std::count_if(Outputs.begin(), Outputs.end(), [](const std::string *Output) { return *Output == StandardOutput; }) > 1)
        return "--output, --height and --normal: only one of them can be standard output";

    // --format names the albedo's format; a map on standard output takes it
    // where there is no albedo.
    const auto MapFormat = [&](const std::string &Name, TImageFormat OnStandardOutput) -> std::optional<TImageFormat> {
        // A named file's format comes from its extension. For "-", --format is used only when
        // there is no albedo, else the default: "--height -" with "-o a.png" gives PGM.
        if (Name != StandardOutput)
            return ImageFormatOfPath(Name);
        return Options.Output.empty() && Given.Format ? Given.Format : OnStandardOutput;
    };
    if (!Options.Output.empty()) {
        // --format beats the albedo's extension; "-o -" without --format is PPM.
        const std::optional<TImageFormat> Format = Given.Format ? Given.Format : MapFormat(Options.Output, TImageFormat::Ppm);
        if (!Format)
            return "--output: cannot tell the format of " + QuotedText(Options.Output) + "; name it " + KnownExtensions() + ", or give --format";
        Options.Format = *Format;
    }
    if (!Options.HeightOutput.empty()) {
        const std::optional<TImageFormat> Format = MapFormat(Options.HeightOutput, TImageFormat::Pgm);
        // A height map needs 16-bit grey, which a PPM cannot hold; a normal map needs RGB, which a
        // PGM cannot.
        if (!Format || *Format == TImageFormat::Ppm)
            return "--height: " + QuotedText(Options.HeightOutput) + " is not a .png or .pgm file, which hold its 16-bit grey";
        Options.HeightFormat = *Format;
    }
    if (!Options.NormalOutput.empty()) {
        const std::optional<TImageFormat> Format = MapFormat(Options.NormalOutput, TImageFormat::Ppm);
        if (!Format || *Format == TImageFormat::Pgm)
            return "--normal: " + QuotedText(Options.NormalOutput) + " is not a .png or .ppm file, which hold its R, G, B";
        Options.NormalFormat = *Format;
    }

    // A PNG of a grey colour is grey unless told otherwise, as a palette of
    // greys would only add itself; one of another colour cannot be, and is
    // indexed where its colours fit a palette.
    const bool Grey = IsGrey(Options.TileColor);
    // Colors stays 0 for a grey, so the palette test passes without counting the pavement's
    // colours.
    const std::size_t Colors = Grey ? 0 : PavementColors(Options.TileColor).size();
    const bool FitsPalette = Colors <= MaxPaletteColors;
    // With no --color: grey for a grey tile colour, indexed for a PNG whose colours fit the
    // palette, and rgb for the rest.
    Options.Color = Given.Color.value_or(Grey ? TImageColor::Grey
            : FitsPalette && Options.Format == TImageFormat::Png ? TImageColor::Indexed
                                                                 : TImageColor::Rgb);
    // With no albedo, the colour checks below have nothing to apply to.
    if (Options.Output.empty())
        return {};
    if (!Grey && Options.Color == TImageColor::Grey)
        return "--color: 'grey' does not fit the tile colour " + HexOfColor(Options.TileColor) + ", whose channels differ";
    if (!FitsPalette && Options.Color == TImageColor::Indexed)
        return "--color: 'indexed' does not fit the tile colour " + HexOfColor(Options.TileColor) + ", whose pavement has " +
            std::to_string(Colors) + " colours, more than the " + std::to_string(MaxPaletteColors) + " of a palette";
    if (Options.Format == TImageFormat::Pgm && !Grey)
        return "--tile-color: " + HexOfColor(Options.TileColor) + " is not a grey, which is all a PGM file holds";
    // A PPM or PGM has one colour and no compression: what it cannot follow
    // is refused rather than ignored.
    if (const std::optional<TImageColor> Stored = StoredColor(Options.Format, Options.Color)) {
        const std::string File = "a " + FormatInProse(Options.Format) + " file";
        if (Given.Color && *Given.Color != *Stored)
            return "--color: " + File + " holds " + (*Stored == TImageColor::Grey ? "grey" : "RGB") + " only";
        // --compression still counts when either map is a PNG: "-o a.ppm --height h.png
        // --compression best" passes.
        const bool MapInPng = (!Options.HeightOutput.empty() && Options.HeightFormat == TImageFormat::Png) ||
            (!Options.NormalOutput.empty() && Options.NormalFormat == TImageFormat::Png);
        if (Given.Compression && !MapInPng)
            return "--compression: " + File + " is not compressed";
    }
    return {};
}

// What a render of Options holds in memory at most.
// The albedo's encoder settings without the palette, which takes a while to
// find and does not change the memory needed.
TEncoderSettings AlbedoSettingsButPalette(const TRenderOptions &Options)
{
    // Colour, compression and threads, with the palette left empty.
    return {Options.Color, Options.Compression, Options.Threads};
}

std::uint64_t RenderMemoryBytes(const TRenderOptions &Options)
{
    // 64-bit products, since Columns and TileSize may each be as large as MaxImageSide.
    const std::int64_t Width = std::int64_t{Options.Columns} * Options.TileSize;
    const std::int64_t Height = std::int64_t{Options.Rows} * Options.TileSize;
    const TBandPlan Bands(Options.Columns, Options.Rows, Options.TileSize, BandContents(Options));
    std::uint64_t Bytes = TTileGrid::MemoryBytes(Options.Columns, Options.Rows) + Bands.MemoryBytes() +
        TTileEngine::MemoryBytes(Options.TileSize, Options.TileColor);
    // Both callers keep the sides within MaxImageSide before this: ParseArguments checks them, and
    // LargestTileSize searches only below that limit.
    const auto ImageWidth = static_cast<int>(Width), ImageHeight = static_cast<int>(Height);
    if (!Options.Output.empty())
        Bytes += EncoderMemoryBytes(Options.Format, ImageWidth, ImageHeight, AlbedoSettingsButPalette(Options));
    if (!Options.HeightOutput.empty())
        Bytes += EncoderMemoryBytes(Options.HeightFormat, ImageWidth, ImageHeight, HeightEncoderSettings(Options)) +
            THeightMapWriter::MemoryBytes(Width);
    if (!Options.NormalOutput.empty())
        Bytes += EncoderMemoryBytes(Options.NormalFormat, ImageWidth, ImageHeight, NormalEncoderSettings(Options)) +
            TNormalMapWriter::MemoryBytes(Width, Bands.BandRows(), Options.Threads);
    return Bytes;
}

} // namespace

// Empty for a convention not in the table.
std::string_view ConventionName(TNormalConvention Convention)
{
    for (const auto &[Known, Name] : ConventionNames)
        if (Known == Convention)
            return Name;
    return {};
}

std::string HexOfColor(TGraphicsColor Color)
{
    std::array<char, 8> Text{};
    // Six lower-case digits, which ColorOfHex reads back: red 255, green 128 and blue 0 give
    // "ff8000".
    std::snprintf(Text.data(), Text.size(), "%02x%02x%02x", Red(Color), Green(Color), Blue(Color));
    return Text.data();
}

// Options is a copy, so trying sizes leaves the caller's options as they were. Low always fits or
// is 0, and High never fits or lies past the largest side. With High 11, the first try is 5, then
// 8 or 2, until the two are one apart; 0 means that even 1 does not fit. It relies on a larger
// tile never needing less memory.
int LargestTileSize(TRenderOptions Options, const TMachine &Machine)
{
    const auto Fits = [&](int Size) {
        Options.TileSize = Size;
        return RenderMemoryBytes(Options) <= Machine.MemoryBytes;
    };
    int Low = 0; // fits, or is none
    int High = MaxImageSide / std::max(Options.Columns, Options.Rows) + 1; // does not fit
    while (High - Low > 1) {
        const int Middle = Low + (High - Low) / 2;
        (Fits(Middle) ? Low : High) = Middle;
    }
    return Low;
}

TEncoderSettings EncoderSettings(const TRenderOptions &Options)
{
    TEncoderSettings Settings = AlbedoSettingsButPalette(Options);
    // A palette only for indexed colour, one entry per pavement colour in PavementColors' order.
    if (Options.Color == TImageColor::Indexed)
        for (const TGraphicsColor Color : PavementColors(Options.TileColor))
            Settings.Palette.push_back({Red(Color), Green(Color), Blue(Color)});
    return Settings;
}

TEncoderSettings HeightEncoderSettings(const TRenderOptions &Options)
{
    // The height map is always 16-bit grey, with the albedo's compression and thread count.
    return {TImageColor::Grey16, Options.Compression, Options.Threads};
}

TEncoderSettings NormalEncoderSettings(const TRenderOptions &Options)
{
    return {TImageColor::Rgb, Options.Compression, Options.Threads};
}

TBandContents BandContents(const TRenderOptions &Options)
{
    // The first flag is for an albedo; the second is for either map.
    return {!Options.Output.empty(), !Options.HeightOutput.empty() || !Options.NormalOutput.empty()};
}

TParsedArguments ParseArguments(std::span<const std::string_view> Args, const TMachine &Machine)
{
    TRenderOptions Options;
    // Set before the loop, so -j overrides the machine's default.
    Options.Threads = DefaultThreads(Machine);
    TGiven Given;

    for (std::size_t Index = 0; Index < Args.size(); ++Index) {
        const std::string_view Arg = Args[Index];
        // The end of the options; no operand may follow.
        if (Arg == "--") {
            // "-- x" is refused; a lone "--" at the end is allowed.
            if (Index + 1 < Args.size())
                return TUsageError{"unexpected argument " + QuotedText(Args[Index + 1])};
            break;
        }
        // A bare word, or "-" alone, is an operand, and none is accepted.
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
        // Help and version return at once: "--help --bogus" shows the help, but "--bogus --help"
        // is an error.
        if (!Option->TakesValue) {
            if (Value)
                return TUsageError{std::string(Name) + " takes no value"};
            return Option->Id == TOptionId::Help ? TInfoRequest::Help : TInfoRequest::Version;
        }
        if (!Value) {
            if (Index + 1 == Args.size())
                return TUsageError{std::string(Name) + " needs a value"};
            // The next argument is taken even if it starts with '-': "-o -" writes to standard
            // output, and "--seed --tiles" fails as a number.
            Value = Args[++Index];
        }
        if (std::string Problem = ApplyOption(Option->Id, *Value, Options, Given); !Problem.empty())
            return TUsageError{std::string(Name) + ": " + Problem};
    }

    // An empty name is refused where it is given, so empty here means none.
    if (std::string Problem = SettleFormats(Options, Given); !Problem.empty())
        return TUsageError{Problem};

    // The image's sides, as the two options make them.
    const std::int64_t Width = std::int64_t{Options.Columns} * Options.TileSize;
    const std::int64_t Height = std::int64_t{Options.Rows} * Options.TileSize;
    // Checked once both factors are known, as either option may come first: 100x100 tiles of 1000
    // pixels are 100000 pixels a side.
    if (std::max(Width, Height) > MaxImageSide)
        return TUsageError{"--tiles and --tile-size: " + std::to_string(Options.Columns) + "x" + std::to_string(Options.Rows) +
            " tiles of " + std::to_string(Options.TileSize) + " pixels make an image of " + std::to_string(Width) + " x " +
            std::to_string(Height) + " pixels, more than the " + std::to_string(MaxImageSide) + " a side that PNG, PPM and PGM hold"};

    // Estimated only after the size check, so the sides that RenderMemoryBytes narrows to int are
    // in range.
    const std::uint64_t Needed = RenderMemoryBytes(Options);
    if (Needed > Machine.MemoryBytes)
        return TUsageError{"--tiles: " + std::to_string(Options.Columns) + "x" + std::to_string(Options.Rows) + " of " +
            std::to_string(Options.TileSize) + " pixels needs " + MemorySize(Needed) + " of memory, more than the " +
            MemorySize(Machine.MemoryBytes) + " available"};
    return Options;
}

std::string HelpText(const TMachine &Machine)
{
    // The help shows the default thread count of this machine.
    const std::string Threads = std::to_string(DefaultThreads(Machine));
    return "Usage: paver-render [-o FILE] [--height FILE] [--normal FILE] [OPTION]...\n"
           "Renders a random pavement of tiles to PNG, PPM or PGM files: its colours\n"
           "(the albedo), and a height map and a normal map of the same pavement.\n"
           "\n"
           "What to write, at least one; '-' is standard output, for one of them:\n"
           "  -o, --output FILE      the albedo\n"
           "      --height FILE      the height map, 16-bit grey (.png or .pgm; a PGM on\n"
           "                         standard output): 0 along the groove and in the\n"
           "                         joints, rising to 1 at 15 units of the tile from it\n"
           "      --normal FILE      the normal map, 8-bit RGB (.png or .ppm; a PPM on\n"
           "                         standard output), tiling as the pavement does\n"
           "\n"
           "What the pavement looks like:\n"
           "      --seed N           the random seed, 0 to 4294967295 (default: one from\n"
           "                         the clock, printed on standard error as 'seed: N')\n"
           "      --tiles COLSxROWS  the size in tiles (default: 10x10)\n"
           "      --tile-size N      pixels a side of each tile (default: 30); the same\n"
           "                         seed gives the same pavement at every size, finer\n"
           "                         or coarser\n"
           "      --tile-color RRGGBB\n"
           "                         the colour of the tiles, in hexadecimal, red first\n"
           "                         (default: 808080, mid-grey)\n"
           "      --relief D         the depth of the groove and the joints in the\n"
           "                         normal map, in units of the 30-unit tile, 0 to 100\n"
           "                         (default: 2)\n"
           "      --normal-convention opengl|directx\n"
           "                         which way the normal map's green points: up the\n"
           "                         image (opengl, the default) or down it (directx)\n"
           "\n"
           "How the files store it:\n"
           "      --format png|ppm|pgm\n"
           "                         the albedo's file format (default: by the extension\n"
           "                         of FILE, ppm on standard output); with no albedo,\n"
           "                         a map's format on standard output\n"
           "      --color indexed|grey|rgb\n"
           "                         how a PNG albedo stores its samples, not what the\n"
           "                         tiles look like (default: grey, 8 bits a pixel, for\n"
           "                         a grey --tile-color; for any other indexed, 8 bits\n"
           "                         a pixel and a palette of the pavement's colours,\n"
           "                         where they are 256 at most, else rgb, 24 bits);\n"
           "                         a PPM takes rgb only, a PGM grey only\n"
           "      --compression fast|default|best\n"
           "                         how hard a PNG is compressed (default: default):\n"
           "                         for 208x208 grey tiles fast takes a twentieth of\n"
           "                         default's time for a third more bytes, best 5 times\n"
           "                         its time for 6 % fewer bytes; a PPM or PGM takes\n"
           "                         none\n"
           "  -j, --threads N        threads that render and compress, 1 to " + std::to_string(MaxThreads) + "\n"
           "                         (default: the cores it may use, here " + Threads + ")\n"
           "  -h, --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "The same seed and size give the same pixels for any thread count; the\n"
           "files of one run are made in one pass and put in place together.\n"
           "Exit status: 0 done, 1 the output could not be written, 2 bad arguments.\n";
}

std::string VersionText()
{
    return ProgramVersionText("paver-render");
}
