/*
 * Checks the command-line parser against tables of arguments. Each good line must give a
 * TRenderOptions equal to the expected one, and each bad line must give a TUsageError with exactly
 * the expected message. Every table goes through Parse, which fixes a machine of four cores and 16
 * GiB unless a test passes its own TMachine, so thread defaults and memory limits do not depend on
 * the host running the tests. Separate tests check the refusal of a pavement too large for memory,
 * LargestTileSize against the parser's own limit, how --help and --version rank against errors,
 * and the help text.
 */
#include "render/arguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Writes each argument quoted and after a space, so a failing case's name in the test output shows
// empty values and spaces inside a value.
void PrintArgs(const std::vector<std::string_view> &Args, std::ostream *Stream)
{
    for (const std::string_view Arg : Args)
        *Stream << " '" << Arg << "'";
}

// Four cores and 16 << 30 bytes, 16 GiB: the thread count of 4 that the good lines expect by
// default comes from these cores.
constexpr TMachine FourCores16GiB{4, std::uint64_t{16} << 30};

// A fixed default machine keeps every table's result the same on any host; only the memory tests
// and LargestTileSize pass a machine of their own.
TParsedArguments Parse(const std::vector<std::string_view> &Args, const TMachine &Machine = FourCores16GiB)
{
    return ParseArguments(Args, Machine);
}

// One accepted command line and the options it must give.
struct TGoodLine {
    std::vector<std::string_view> Args;
    TRenderOptions Expected;
};

// gtest calls this overload to name a parameter in its output; without it the struct would be
// printed as raw bytes.
void PrintTo(const TGoodLine &Line, std::ostream *Stream)
{
    PrintArgs(Line.Args, Stream);
}

// Runs once for each row of the good table below.
class GoodCommandLine : public testing::TestWithParam<TGoodLine> {};

TEST_P(GoodCommandLine, GivesTheOptions)
{
    // The parse can give options, a usage error or an information request, and only the options
    // are right here.
    const TParsedArguments Parsed = Parse(GetParam().Args);
    // On failure, the usage error's own text explains why the line was refused; a help or version
    // request has no message, so it is described instead.
    ASSERT_TRUE(std::holds_alternative<TRenderOptions>(Parsed))
        << (std::holds_alternative<TUsageError>(Parsed) ? std::get<TUsageError>(Parsed).Message : "a request for information");
    // Compares the whole TRenderOptions, so a row must state every member whose value the parser
    // sets.
    EXPECT_EQ(std::get<TRenderOptions>(Parsed), GetParam().Expected);
}

// Short names keep each row of the table readable on one line.
constexpr auto Png = TImageFormat::Png;
constexpr auto Ppm = TImageFormat::Ppm;
constexpr auto Pgm = TImageFormat::Pgm;
constexpr auto Grey = TImageColor::Grey;
constexpr auto Rgb = TImageColor::Rgb;
constexpr auto Indexed = TImageColor::Indexed;

// Each expected TRenderOptions is written positionally: seed, tile columns, tile rows, output,
// format, threads, then where given colour, compression and tile size. Members left out keep their
// default initialisers. When a row needs a member outside that prefix, such as the tile colour or
// the map outputs, it builds the options in a lambda. For example, "-j1024" and "--tiles=1X1" show
// that a value may be joined to a short option and that the x of COLSxROWS may be upper case.
INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLine,
    testing::Values(
        // The defaults: a clock seed, 10 x 10 tiles, every core.
        TGoodLine{{"-o", "out.png"}, {std::nullopt, 10, 10, "out.png", Png, 4}},
        TGoodLine{{"--output=out.PPM", "--seed", "0"}, {0, 10, 10, "out.PPM", Ppm, 4}},
        TGoodLine{{"--seed=4294967295", "--tiles", "3x7", "-o", "x.png", "-j", "1"}, {4294967295u, 3, 7, "x.png", Png, 1}},
        TGoodLine{{"-oout.ppm", "-j1024", "--tiles=1X1"}, {std::nullopt, 1, 1, "out.ppm", Ppm, 1024}},
        TGoodLine{{"--tiles", "007x020", "-o", "a.ppm"}, {std::nullopt, 7, 20, "a.ppm", Ppm, 4}},
        TGoodLine{{"--threads=3", "--tiles", "1000x1000", "-o", "big.png"}, {std::nullopt, 1000, 1000, "big.png", Png, 3}},
        // Standard output is PPM unless --format says otherwise, and
        // --format overrides an extension.
        TGoodLine{{"-o", "-"}, {std::nullopt, 10, 10, "-", Ppm, 4}},
        TGoodLine{{"-o", "-", "--format", "png"}, {std::nullopt, 10, 10, "-", Png, 4}},
        TGoodLine{{"--format=ppm", "-o", "picture.png"}, {std::nullopt, 10, 10, "picture.png", Ppm, 4}},
        TGoodLine{{"-o", "dir.v2/noext", "--format", "png"}, {std::nullopt, 10, 10, "dir.v2/noext", Png, 4}},
        // PGM by its extension or by name.
        TGoodLine{{"-o", "a.Pgm"}, {std::nullopt, 10, 10, "a.Pgm", Pgm, 4}},
        TGoodLine{{"-o", "-", "--format=pgm", "--color", "grey"}, {std::nullopt, 10, 10, "-", Pgm, 4}},
        // A PNG is grey unless told otherwise; a PPM may be told the colour
        // it has.
        TGoodLine{{"-o", "a.png", "--color", "rgb"}, {std::nullopt, 10, 10, "a.png", Png, 4, Rgb}},
        TGoodLine{{"-o", "a.png", "--color=gray"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey}},
        TGoodLine{{"-o", "a.ppm", "--color", "rgb"}, {std::nullopt, 10, 10, "a.ppm", Ppm, 4, Rgb}},
        TGoodLine{{"-o", "a.png", "--compression", "fast"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Fast}},
        TGoodLine{{"-o", "a.png", "--compression=best"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Best}},
        TGoodLine{{"-o", "a.png", "--compression", "default"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Default}},
        // Any tile size from one pixel up, so long as the image fits.
        TGoodLine{{"-o", "a.png", "--tile-size", "256"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Default, 256}},
        TGoodLine{{"-o", "a.png", "--tile-size=1", "--tiles", "5x3"}, {std::nullopt, 5, 3, "a.png", Png, 4, Grey, TCompression::Default, 1}},
        TGoodLine{{"-o", "a.ppm", "--tiles", "1x2", "--tile-size", "65536"}, {std::nullopt, 1, 2, "a.ppm", Ppm, 4, Grey, TCompression::Default, 65536}},
        // A colour of its own: a PNG then indexed unless it is a grey (its
        // pavement has 122 colours); RGB if asked, and in a PPM.
        TGoodLine{{"-o", "a.png", "--tile-color", "#C87D32"},
            [] {
                // A tile colour whose channels differ turns a PNG's colour from grey to Indexed
                // when no --color is given.
                TRenderOptions Options{std::nullopt, 10, 10, "a.png", Png, 4, Indexed};
                Options.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                return Options;
            }()},
        TGoodLine{{"-o", "a.png", "--tile-color", "c87d32", "--color", "RGB"},
            [] {
                // An explicit --color rgb wins over the indexed choice that the tile colour would
                // make.
                TRenderOptions Options{std::nullopt, 10, 10, "a.png", Png, 4, Rgb};
                Options.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                return Options;
            }()},
        TGoodLine{{"-o", "a.ppm", "--tile-color", "c87d32"},
            [] {
                // A PPM holds only RGB, so the same colour gives Rgb without any --color.
                TRenderOptions Options{std::nullopt, 10, 10, "a.ppm", Ppm, 4, Rgb};
                Options.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                return Options;
            }()},
        TGoodLine{{"-o", "a.png", "--color", "Indexed"}, {std::nullopt, 10, 10, "a.png", Png, 4, Indexed}},
        TGoodLine{{"-o", "a.pgm", "--tile-color", "404040"},
            [] {
                TRenderOptions Options{std::nullopt, 10, 10, "a.pgm", Pgm, 4, Grey};
                // The three channels are equal, which makes this a grey, so the PGM accepts it and
                // keeps Grey.
                Options.TileColor = 0x404040;
                return Options;
            }()},
        // The maps, each in its name's format; on standard output a PGM or a
        // PPM, or what --format says when there is no albedo.
        TGoodLine{{"--height", "h.png", "--normal", "-", "--relief", "0.5", "--normal-convention", "directx"},
            [] {
                // With no -o the albedo output stays empty and its format stays Ppm. The height
                // map takes Png from its name, the normal map on standard output takes Ppm, and
                // the relief and convention fill Normal.
                TRenderOptions Options{std::nullopt, 10, 10, "", Ppm, 4, Grey};
                Options.HeightOutput = "h.png";
                Options.HeightFormat = Png;
                Options.NormalOutput = "-";
                Options.NormalFormat = Ppm;
                Options.Normal = {TNormalConvention::DirectX, 0.5};
                return Options;
            }()},
        TGoodLine{{"--height", "-", "--format", "png", "--relief=100"},
            [] {
                // With no albedo, --format applies to the height map on standard output, so
                // HeightFormat becomes Png while Format stays Ppm. The relief may reach its upper
                // bound of 100.
                TRenderOptions Options{std::nullopt, 10, 10, "", Ppm, 4, Grey};
                Options.HeightOutput = "-";
                Options.HeightFormat = Png;
                Options.Normal.Relief = 100;
                return Options;
            }()},
        TGoodLine{{"-o", "a.png", "--height", "h.PGM", "--normal", "n.ppm", "--format", "ppm"},
            [] {
                // With an albedo written, --format sets the albedo's format to Ppm over the a.png
                // extension, and the two map formats keep their default values.
                TRenderOptions Options{std::nullopt, 10, 10, "a.png", Ppm, 4, Grey};
                Options.HeightOutput = "h.PGM";
                Options.NormalOutput = "n.ppm";
                return Options;
            }()},
        // A later value replaces an earlier one.
        TGoodLine{{"--seed", "1", "-o", "a.ppm", "--seed", "2", "-o", "b.png"}, {2, 10, 10, "b.png", Png, 4}},
        // Every word value in either case, as a format's extension.
        TGoodLine{{"--format", "PNG", "-o", "-"}, {std::nullopt, 10, 10, "-", Png, 4}},
        TGoodLine{{"--format=Ppm", "-o", "a.png"}, {std::nullopt, 10, 10, "a.png", Ppm, 4}},
        TGoodLine{{"-o", "a.png", "--color", "RGB", "--compression", "FAST"}, {std::nullopt, 10, 10, "a.png", Png, 4, Rgb, TCompression::Fast}},
        TGoodLine{{"-o", "a.png", "--color=Gray", "--compression=Best"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Best}},
        TGoodLine{{"-o", "a.png", "--color", "gREY", "--compression", "Default"}, {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Default}},
        TGoodLine{{"--normal", "n.png", "--normal-convention", "DirectX"},
            [] {
                // Only the convention is changed here; Relief keeps its default.
                TRenderOptions Options{std::nullopt, 10, 10, "", Ppm, 4, Grey};
                Options.NormalOutput = "n.png";
                Options.NormalFormat = Png;
                Options.Normal.Convention = TNormalConvention::DirectX;
                return Options;
            }()},
        // Minus zero is zero.
        TGoodLine{{"--seed", "-0", "-o", "a.png"}, {0, 10, 10, "a.png", Png, 4}},
        TGoodLine{{"--seed=-000", "-o", "a.png"}, {0, 10, 10, "a.png", Png, 4}},
        // "--" ends the options.
        TGoodLine{{"-o", "a.png", "--"}, {std::nullopt, 10, 10, "a.png", Png, 4}},
        TGoodLine{{"-o", "a.png", "--color", "rgb", "--compression", "best", "--color", "grey", "--compression", "fast"},
            {std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Fast}}));

// One refused command line and the one-line message it must produce.
struct TBadLine {
    std::vector<std::string_view> Args;
    std::string Message;
};

void PrintTo(const TBadLine &Line, std::ostream *Stream)
{
    PrintArgs(Line.Args, Stream);
}

class BadCommandLine : public testing::TestWithParam<TBadLine> {};

// Requires a usage error, not an information request, and compares its message text exactly.
TEST_P(BadCommandLine, IsRefusedWithOneLineNamingTheOption)
{
    const TParsedArguments Parsed = Parse(GetParam().Args);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed));
    EXPECT_EQ(std::get<TUsageError>(Parsed).Message, GetParam().Message);
}

// The messages are compared whole, so any change of wording in the parser must be made here as
// well. The seed's limit is 4294967295, the largest 32-bit unsigned value. Tile and side counts
// are limited to 2147483647, the largest 32-bit signed value. For the side check, 71582789 columns
// times 30 pixels is 2147483670, just over that limit. Control bytes, C1 codes, bidirectional
// overrides and bytes that are not UTF-8 must all appear escaped in a message.
INSTANTIATE_TEST_SUITE_P(Table, BadCommandLine,
    testing::Values(
        TBadLine{{}, "--output FILE is missing, and neither --height nor --normal is given"},
        TBadLine{{"--seed", "5"}, "--output FILE is missing, and neither --height nor --normal is given"},
        // The tile's colour, and what a file can hold of it.
        TBadLine{{"--tile-color", "12345", "-o", "a.png"}, "--tile-color: '12345' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "#12345g", "-o", "a.png"}, "--tile-color: '#12345g' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "+12345", "-o", "a.png"}, "--tile-color: '+12345' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "##123456", "-o", "a.png"}, "--tile-color: '##123456' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "c87d32", "-o", "a.pgm"}, "--tile-color: c87d32 is not a grey, which is all a PGM file holds"},
        TBadLine{{"--tile-color", "c87d32", "--color", "grey", "-o", "a.png"},
            "--color: 'grey' does not fit the tile colour c87d32, whose channels differ"},
        // The maps: their names, their formats, standard output once.
        TBadLine{{"--height", "h.ppm"}, "--height: 'h.ppm' is not a .png or .pgm file, which hold its 16-bit grey"},
        TBadLine{{"--height", "h.tif"}, "--height: 'h.tif' is not a .png or .pgm file, which hold its 16-bit grey"},
        TBadLine{{"--normal", "n.pgm"}, "--normal: 'n.pgm' is not a .png or .ppm file, which hold its R, G, B"},
        TBadLine{{"--normal", "-", "--format", "pgm"}, "--normal: '-' is not a .png or .ppm file, which hold its R, G, B"},
        TBadLine{{"--height", ""}, "--height: the file name is empty"},
        TBadLine{{"-o", "-", "--normal", "-"}, "--output, --height and --normal: only one of them can be standard output"},
        TBadLine{{"--normal", "n.png", "--normal-convention", "vulkan"}, "--normal-convention: 'vulkan' is not opengl or directx"},
        TBadLine{{"--normal", "n.png", "--relief", "-0.5"}, "--relief: '-0.5' is out of range (0 to 100)"},
        TBadLine{{"--normal", "n.png", "--relief", "100.01"}, "--relief: '100.01' is out of range (0 to 100)"},
        TBadLine{{"--normal", "n.png", "--relief", "nan"}, "--relief: 'nan' is not a number"},
        TBadLine{{"--normal", "n.png", "--relief", "inf"}, "--relief: 'inf' is not a number"},
        TBadLine{{"--normal", "n.png", "--relief", "2mm"}, "--relief: '2mm' is not a number"},
        TBadLine{{"--bogus", "-o", "a.png"}, "unknown option '--bogus'"},
        TBadLine{{"-x", "-o", "a.png"}, "unknown option '-x'"},
        TBadLine{{"--seed5", "-o", "a.png"}, "unknown option '--seed5'"},
        TBadLine{{"-o", "a.png", "stray"}, "unexpected argument 'stray'"},
        TBadLine{{"-o", "a.png", "-"}, "unexpected argument '-'"},
        TBadLine{{"-o"}, "-o needs a value"},
        TBadLine{{"-o", "a.png", "--seed"}, "--seed needs a value"},
        TBadLine{{"--help=yes"}, "--help takes no value"},
        TBadLine{{"--seed", "abc", "-o", "a.png"}, "--seed: 'abc' is not a whole number"},
        TBadLine{{"--seed=", "-o", "a.png"}, "--seed: '' is not a whole number"},
        TBadLine{{"--seed", "+5", "-o", "a.png"}, "--seed: '+5' is not a whole number"},
        TBadLine{{"--seed", "5.0", "-o", "a.png"}, "--seed: '5.0' is not a whole number"},
        TBadLine{{"--seed", " 5", "-o", "a.png"}, "--seed: ' 5' is not a whole number"},
        TBadLine{{"--seed", "-1", "-o", "a.png"}, "--seed: '-1' is negative"},
        TBadLine{{"--seed", "4294967296", "-o", "a.png"}, "--seed: '4294967296' is out of range (0 to 4294967295)"},
        TBadLine{{"--seed", "99999999999999999999999", "-o", "a.png"},
            "--seed: '99999999999999999999999' is out of range (0 to 4294967295)"},
        TBadLine{{"--tiles", "10", "-o", "a.png"}, "--tiles: '10' is not of the form COLSxROWS"},
        TBadLine{{"--tiles", "0x10", "-o", "a.png"}, "--tiles: the column count '0' is out of range (1 to 2147483647)"},
        TBadLine{{"--tiles", "10x0", "-o", "a.png"}, "--tiles: the row count '0' is out of range (1 to 2147483647)"},
        TBadLine{{"--tiles", "x10", "-o", "a.png"}, "--tiles: the column count '' is not a whole number"},
        TBadLine{{"--tiles", "10x-3", "-o", "a.png"}, "--tiles: the row count '-3' is negative"},
        TBadLine{{"--tiles", "2x3x4", "-o", "a.png"}, "--tiles: the row count '3x4' is not a whole number"},
        // 71,582,789 x 30 pixels is one more tile than a side may hold.
        TBadLine{{"--tiles", "71582789x1", "-o", "a.png"}, "--tiles and --tile-size: 71582789x1 tiles of 30 pixels make an image of "
            "2147483670 x 30 pixels, more than the 2147483647 a side that PNG, PPM and PGM hold"},
        TBadLine{{"--tiles", "1x2", "--tile-size", "1073741824", "-o", "a.png"}, "--tiles and --tile-size: 1x2 tiles of 1073741824 "
            "pixels make an image of 1073741824 x 2147483648 pixels, more than the 2147483647 a side that PNG, PPM and PGM hold"},
        TBadLine{{"--tile-size", "0", "-o", "a.png"}, "--tile-size: '0' is out of range (1 to 2147483647)"},
        TBadLine{{"--tile-size", "2.5", "-o", "a.png"}, "--tile-size: '2.5' is not a whole number"},
        TBadLine{{"--tile-size", "-3", "-o", "a.png"}, "--tile-size: '-3' is negative"},
        TBadLine{{"--tile-size", "-o", "a.png"}, "--tile-size: '-o' is not a whole number"},
        TBadLine{{"-j", "0", "-o", "a.png"}, "-j: '0' is out of range (1 to 1024)"},
        TBadLine{{"--threads", "1025", "-o", "a.png"}, "--threads: '1025' is out of range (1 to 1024)"},
        TBadLine{{"-j-2", "-o", "a.png"}, "-j: '-2' is negative"},
        TBadLine{{"--format", "gif", "-o", "a.png"}, "--format: 'gif' is not png, ppm or pgm"},
        TBadLine{{"-o", "a.gif"}, "--output: cannot tell the format of 'a.gif'; name it .png, .ppm or .pgm, or give --format"},
        TBadLine{{"-o", "png"}, "--output: cannot tell the format of 'png'; name it .png, .ppm or .pgm, or give --format"},
        TBadLine{{"--color", "red", "-o", "a.png"}, "--color: 'red' is not indexed, grey or rgb"},
        TBadLine{{"--color=", "-o", "a.png"}, "--color: '' is not indexed, grey or rgb"},
        TBadLine{{"-o", "a.png", "--color"}, "--color needs a value"},
        TBadLine{{"--compression", "9", "-o", "a.png"}, "--compression: '9' is not fast, default or best"},
        TBadLine{{"-o", "a.png", "--compression"}, "--compression needs a value"},
        // What a PPM or PGM cannot follow: the other colour, any compression.
        TBadLine{{"--color", "rgb", "--format", "pgm", "-o", "a.png"}, "--color: a PGM file holds grey only"},
        TBadLine{{"-o", "a.pgm", "--color=RGB"}, "--color: a PGM file holds grey only"},
        TBadLine{{"-o", "a.ppm", "--color", "grey"}, "--color: a PPM file holds RGB only"},
        TBadLine{{"-o", "-", "--color", "gray"}, "--color: a PPM file holds RGB only"},
        TBadLine{{"-o", "a.ppm", "--color", "indexed"}, "--color: a PPM file holds RGB only"},
        TBadLine{{"-o", "a.pgm", "--color", "indexed"}, "--color: a PGM file holds grey only"},
        TBadLine{{"-o", "a.ppm", "--compression", "fast"}, "--compression: a PPM file is not compressed"},
        TBadLine{{"--compression=default", "--format", "pgm", "-o", "a.png"}, "--compression: a PGM file is not compressed"},
        TBadLine{{"-o", ""}, "-o: the file name is empty"},
        TBadLine{{"-j", "-0", "-o", "a.png"}, "-j: '-0' is out of range (1 to 1024)"},
        TBadLine{{"--seed", "-01", "-o", "a.png"}, "--seed: '-01' is negative"},
        TBadLine{{"-o", "a.png", "--", "-j", "2"}, "unexpected argument '-j'"},
        TBadLine{{"--", "-o", "a.png"}, "unexpected argument '-o'"},
        TBadLine{{"---", "-o", "a.png"}, "unknown option '---'"},
        // Whatever a value holds, the message stays one line and shows it.
        TBadLine{{"--seed", "1\n2", "-o", "a.png"}, "--seed: '1\\n2' is not a whole number"},
        TBadLine{{"-o", "a\nb.gif"}, "--output: cannot tell the format of 'a\\nb.gif'; name it .png, .ppm or .pgm, or give --format"},
        TBadLine{{"--colour\r\t\x1b[2J\\", "-o", "a.png"}, "unknown option '--colour\\r\\t\\x1b[2J\\\\'"},
        // Nor can bytes that a terminal takes as commands or that reorder the
        // line: a C1 CSI, a right-to-left override, bytes that are not UTF-8.
        TBadLine{{"--format", "\xc2\x9b" "2J\xe2\x80\xae\xff", "-o", "a.png"}, "--format: '\\u009b2J\\u202e\\xff' is not png, ppm or pgm"}));

// The estimate counts the tile grid, two bands of rows, the tile cache and the PNG compressors.
TEST(ParseArguments, RefusesAPavementLargerThanTheMemory)
{
    // 30,000 tiles a side: a 3.35 GiB grid of grooves, two bands of one
    // 2.6 MiB row each, the 9.9 MiB tile cache and the PNG's compressors.
    const TParsedArguments Parsed = Parse({"--tiles", "30000x30000", "-o", "a.png"}, {2, std::uint64_t{3} << 30});
    // On 3 GiB the estimate of 3.4 GiB must be refused, with the needed and available sizes shown
    // to one decimal place.
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed));
    EXPECT_EQ(std::get<TUsageError>(Parsed).Message, "--tiles: 30000x30000 of 30 pixels needs 3.4 GiB of memory, more than the 3.0 GiB available");
    // The same line on 4 GiB is accepted, so the limit for 30000x30000 tiles lies between the two
    // machines.
    EXPECT_TRUE(std::holds_alternative<TRenderOptions>(Parse({"--tiles", "30000x30000", "-o", "a.png"}, {2, std::uint64_t{4} << 30})));
    // Below a GiB, as under a ulimit: 1,000 x 1,000 tiles take a 3.8 MiB
    // grid, two bands of 11 rows (0.9 MiB each), the 9.9 MiB tile cache,
    // about 1.6 MiB a thread to compress the PNG (two pieces and their
    // output, and the two deflaters of best) and seven rows to filter.
    const TParsedArguments Limited = Parse({"--tiles", "1000x1000", "-o", "a.png"}, {2, std::uint64_t{8} << 20});
    // 8 << 20 is 8 MiB, below the 18.9 MiB that this PNG needs with two threads; the message then
    // uses MiB rather than GiB.
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Limited));
    EXPECT_EQ(std::get<TUsageError>(Limited).Message, "--tiles: 1000x1000 of 30 pixels needs 18.9 MiB of memory, more than the 8.0 MiB available");
}

// The largest size is one the command line takes, and one more pixel is
// refused, for the memory or for the side that the formats hold.
TEST(LargestTileSize, IsTheLastSizeTheCommandLineTakes)
{
    // Each case pairs arguments with a machine. Three have little memory, covering an albedo
    // alone, an albedo with both maps, and a normal map alone. The last has 1 << 50 bytes, enough
    // that the 2147483647-pixel side limit decides the size for 1000 columns.
    const std::vector<std::pair<std::vector<std::string_view>, TMachine>> Cases{
        {{"-o", "a.png"}, {2, std::uint64_t{64} << 20}},
        {{"-o", "a.ppm", "--height", "h.png", "--normal", "n.png"}, {4, std::uint64_t{256} << 20}},
        {{"--tiles", "3x7", "--normal", "n.ppm"}, {1, std::uint64_t{20} << 20}},
        {{"--tiles", "1000x1", "-o", "a.ppm"}, {2, std::uint64_t{1} << 50}},
    };
    // Each case must parse as given, before any tile size is added.
    for (const auto &[Args, Machine] : Cases) {
        const TRenderOptions Options = std::get<TRenderOptions>(Parse(Args, Machine));
        // A largest size of 0 would mean nothing fits, which would leave the test below without a
        // size to try.
        const int Largest = LargestTileSize(Options, Machine);
        ASSERT_GT(Largest, 0);
        std::vector<std::string_view> AtSize = Args;
        // AtSize holds string_views into these two strings, so both must outlive every use of
        // AtSize in this iteration.
        const std::string Fits = std::to_string(Largest), Refused = std::to_string(Largest + 1);
        // Appending a later --tile-size relies on the tables' rule that a later value replaces an
        // earlier one.
        AtSize.insert(AtSize.end(), {"--tile-size", Fits});
        EXPECT_TRUE(std::holds_alternative<TRenderOptions>(Parse(AtSize, Machine))) << Fits;
        // One pixel past the largest size must be refused, so LargestTileSize is exact rather than
        // only a safe bound.
        AtSize.back() = Refused;
        EXPECT_TRUE(std::holds_alternative<TUsageError>(Parse(AtSize, Machine))) << Refused;
    }
    // With zero bytes of memory no tile size fits, and the function returns 0 rather than a
    // negative size.
    EXPECT_EQ(LargestTileSize(std::get<TRenderOptions>(Parse({"-o", "a.png"})), {1, 0}), 0) << "no memory at all";
}

// Help and version are answered even when a later argument is bad, but arguments are read in
// order, so an unknown option before --help is reported first.
TEST(ParseArguments, AnswersHelpAndVersionBeforeLaterProblems)
{
    // --help after --seed still answers help, even though an unknown option follows it.
    for (const auto &Args : {std::vector<std::string_view>{"--help"}, {"-h"}, {"--seed", "1", "--help", "--bogus"}})
        EXPECT_EQ(std::get<TInfoRequest>(Parse(Args)), TInfoRequest::Help);
    // The bad output name a.gif after --version is never checked.
    EXPECT_EQ(std::get<TInfoRequest>(Parse({"--version", "-o", "a.gif"})), TInfoRequest::Version);
    // Here the unknown option comes first, so its error is reported instead of the help request.
    EXPECT_TRUE(std::holds_alternative<TUsageError>(Parse({"--bogus", "--help"})));
}

// The machine has six cores and no memory; the help text must still list each option and show six
// threads as the default.
TEST(HelpText, NamesEveryOptionAndTheDefaultThreadCount)
{
    const std::string Help = HelpText({6, 0});
    for (const char *Option : {"--output", "-o,", "--format", "--color", "--compression", "--seed", "--tiles", "--threads", "-j,",
             "--help", "--version"})
        EXPECT_NE(Help.find(Option), std::string::npos) << Option;
    // The default thread count is the machine's core count, given in the help text after the word
    // here.
    EXPECT_NE(Help.find("here 6"), std::string::npos);
    // Matches a full line with its column alignment, so any change of spacing in the help text
    // breaks this test.
    EXPECT_NE(Help.find("--threads N        threads that render and compress, 1 to 1024"), std::string::npos) << Help;
}

} // namespace
