#include "paver-render/arguments.h"

#include "platform/runtime/quotedtext.h"
#include "render/rendermemory.h"
#include "tests/support/casename.h"
#include "renderoptions/requestcommandline.h"
#include "tests/support/shellwords.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <numeric>
#include <tuple>
#include <ostream>
#include <vector>

namespace {

// Each argument quoted as the messages quote values, so that a case that
// feeds control characters is named by printable text.
void PrintArgs(const std::vector<std::string_view> &Args, std::ostream *Stream)
{
    for (const std::string_view Arg : Args)
        *Stream << " " << QuotedText(Arg);
}

constexpr TMachine FourCores16GiB{4, std::uint64_t{16} << 30};

TParsedArguments Parse(const std::vector<std::string_view> &Args, const TMachine &Machine = FourCores16GiB)
{
    return ParseArguments(Args, Machine);
}

struct TGoodLine {
    std::vector<std::string_view> Args;
    TRenderRequest Expected;
};

void PrintTo(const TGoodLine &Line, std::ostream *Stream)
{
    PrintArgs(Line.Args, Stream);
}

class GoodCommandLine : public testing::TestWithParam<TGoodLine> {};

TEST_P(GoodCommandLine, GivesTheOptions)
{
    const TParsedArguments Parsed = Parse(GetParam().Args);
    ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Parsed))
        << (std::holds_alternative<TUsageError>(Parsed) ? std::get<TUsageError>(Parsed).Message : "a request for information");
    EXPECT_EQ(std::get<TRenderRequest>(Parsed), GetParam().Expected);
}

constexpr auto Png = TImageFormat::Png;
constexpr auto Ppm = TImageFormat::Ppm;
constexpr auto Pgm = TImageFormat::Pgm;
constexpr auto Grey = TImageColor::Grey;
constexpr auto Rgb = TImageColor::Rgb;
constexpr auto Indexed = TImageColor::Indexed;

// A render of the albedo alone: a PNG's samples as asked (grey at first, the
// tiles being grey), a PPM's RGB and a PGM's grey.
TRenderRequest Albedo(std::optional<std::uint32_t> Seed, int Columns, int Rows, std::string Name, TImageFormat Format, int Threads,
    TImageColor Color = Grey, TCompression Compression = TCompression::Default, int TileSize = 30)
{
    TRenderRequest Request;
    Request.Seed = Seed;
    Request.Pavement.Columns = Columns;
    Request.Pavement.Rows = Rows;
    Request.Pavement.TileSize = TileSize;
    Request.Threads = Threads;
    const TImageColor Stored = Format == Png ? Color : Format == Ppm ? Rgb : Grey;
    Request.Outputs.push_back({TMapKind::Albedo, std::move(Name), Format, Stored, Compression});
    return Request;
}

TRenderOutput HeightIn(std::string Name, TImageFormat Format)
{
    return {TMapKind::Height, std::move(Name), Format, TImageColor::Grey16};
}

TRenderOutput NormalIn(std::string Name, TImageFormat Format)
{
    return {TMapKind::Normal, std::move(Name), Format, Rgb};
}

// A PNG albedo of an image size.
TRenderRequest SizedAlbedo(int Columns, int Rows, TImageSize Size)
{
    TRenderRequest Request = Albedo(std::nullopt, Columns, Rows, "a.png", Png, 4);
    Request.Pavement.ImageSize = Size;
    return Request;
}

// The displacement's file beside a material NAME: floats.
std::string DisplacementOf(const std::string &Name)
{
    return Name + "_Displacement.exr";
}

// The material at Path of a tile of TileMetres, its images as they are
// named beside it: the albedo, the OpenGL normals, the packed
// occlusion-roughness-metallic and the displacement, which a .glb holds
// all but the last of.
TMaterialRequest MaterialOf(const std::string &Path, double TileMetres, bool Held, TImageColor AlbedoColor = Indexed,
    TCompression Compression = TCompression::Default)
{
    const std::string Name = Path.substr(0, Path.rfind('.'));
    return {Path, TileMetres, {TMapKind::Albedo, Name + "_Color.png", Png, AlbedoColor, Compression, {}, Held},
        {TMapKind::Normal, Name + "_NormalGL.png", Png, Rgb, Compression, TNormalConvention::OpenGl, Held},
        {TMapKind::Orm, Name + "_ORM.png", Png, Rgb, Compression, {}, Held},
        {TMapKind::Height, DisplacementOf(Name), TImageFormat::Exr, TImageColor::Float32, Compression}};
}

// A render of the maps alone, of the default pavement on every core.
TRenderRequest Maps(std::vector<TRenderOutput> Outputs)
{
    TRenderRequest Request;
    Request.Threads = 4;
    Request.Outputs = std::move(Outputs);
    return Request;
}

INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLine,
    testing::Values(
        // The defaults: a clock seed, 10 x 10 tiles, every core.
        TGoodLine{{"-o", "out.png"}, Albedo(std::nullopt, 10, 10, "out.png", Png, 4)},
        TGoodLine{{"--output=out.PPM", "--seed", "0"}, Albedo(0, 10, 10, "out.PPM", Ppm, 4)},
        TGoodLine{{"--seed=4294967295", "--tiles", "3x7", "-o", "x.png", "-j", "1"}, Albedo(4294967295u, 3, 7, "x.png", Png, 1)},
        TGoodLine{{"-oout.ppm", "-j1024", "--tiles=1X1"}, Albedo(std::nullopt, 1, 1, "out.ppm", Ppm, 1024)},
        TGoodLine{{"--tiles", "007x020", "-o", "a.ppm"}, Albedo(std::nullopt, 7, 20, "a.ppm", Ppm, 4)},
        TGoodLine{{"--threads=3", "--tiles", "1000x1000", "-o", "big.png"}, Albedo(std::nullopt, 1000, 1000, "big.png", Png, 3)},
        // Standard output is PPM unless --format says otherwise, and
        // --format overrides an extension.
        TGoodLine{{"-o", "-"}, Albedo(std::nullopt, 10, 10, "-", Ppm, 4)},
        TGoodLine{{"-o", "-", "--format", "png"}, Albedo(std::nullopt, 10, 10, "-", Png, 4)},
        TGoodLine{{"--format=ppm", "-o", "picture.png"}, Albedo(std::nullopt, 10, 10, "picture.png", Ppm, 4)},
        TGoodLine{{"-o", "dir.v2/noext", "--format", "png"}, Albedo(std::nullopt, 10, 10, "dir.v2/noext", Png, 4)},
        // PGM by its extension or by name.
        TGoodLine{{"-o", "a.Pgm"}, Albedo(std::nullopt, 10, 10, "a.Pgm", Pgm, 4)},
        TGoodLine{{"-o", "-", "--format=pgm", "--color", "grey"}, Albedo(std::nullopt, 10, 10, "-", Pgm, 4)},
        // A PNG is grey unless told otherwise; a PPM may be told the colour
        // it has.
        TGoodLine{{"-o", "a.png", "--color", "rgb"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Rgb)},
        TGoodLine{{"-o", "a.png", "--color=gray"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey)},
        TGoodLine{{"-o", "a.ppm", "--color", "rgb"}, Albedo(std::nullopt, 10, 10, "a.ppm", Ppm, 4, Rgb)},
        TGoodLine{{"-o", "a.png", "--compression", "fast"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Fast)},
        TGoodLine{{"-o", "a.png", "--compression=best"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Best)},
        TGoodLine{{"-o", "a.png", "--compression", "default"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Default)},
        // Any tile size from one pixel up, so long as the image fits.
        TGoodLine{{"-o", "a.png", "--tile-size", "256"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Default, 256)},
        TGoodLine{{"-o", "a.png", "--tile-size=1", "--tiles", "5x3"}, Albedo(std::nullopt, 5, 3, "a.png", Png, 4, Grey, TCompression::Default, 1)},
        TGoodLine{{"-o", "a.ppm", "--tiles", "1x2", "--tile-size", "65536"}, Albedo(std::nullopt, 1, 2, "a.ppm", Ppm, 4, Grey, TCompression::Default, 65536)},
        // Any image size whose tiles are square, whole or not, fewer pixels
        // than tiles too; the tile size stays its default.
        TGoodLine{{"-o", "a.png", "--size", "4096x4096"}, SizedAlbedo(10, 10, {4096, 4096})},
        TGoodLine{{"-o", "a.png", "--size=9X6", "--tiles", "6x4"}, SizedAlbedo(6, 4, {9, 6})},
        TGoodLine{{"--tiles", "6x4", "--size", "3x2", "-o", "a.png"}, SizedAlbedo(6, 4, {3, 2})},
        TGoodLine{{"-o", "a.png", "--size", "1x1", "--size", "101x101", "--tiles", "7x7"}, SizedAlbedo(7, 7, {101, 101})},
        // A colour of its own: a PNG then indexed unless it is a grey (its
        // pavement has 122 colours); RGB if asked, and in a PPM.
        TGoodLine{{"-o", "a.png", "--tile-color", "#C87D32"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Png, 4, TImageColor::Indexed);
                Request.Pavement.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                return Request;
            }()},
        // A material: its images beside it, named as material libraries
        // name them, or held in a .glb but for the displacement; a tile of
        // 30 cm unless told.
        TGoodLine{{"--material", "dir/m.gltf"},
            [] {
                TRenderRequest Request = Maps({});
                Request.Material = MaterialOf("dir/m.gltf", 0.3, false);
                return Request;
            }()},
        TGoodLine{{"--material", "m.GLB", "--tile-metres", "0.5", "--tile-color", "c87d32", "--compression", "fast", "-o", "m_Color.png",
                      "--orm", "o.ppm"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "m_Color.png", Png, 4, Indexed, TCompression::Fast);
                Request.Pavement.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                Request.Outputs.push_back({TMapKind::Orm, "o.ppm", Ppm, Rgb, TCompression::Fast});
                Request.Material = MaterialOf("m.GLB", 0.5, true, Indexed, TCompression::Fast);
                return Request;
            }()},
        // --color is a PNG albedo's, and the material's.
        TGoodLine{{"--material", "m.glb", "--color", "rgb", "-o", "a.ppm"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.ppm", Ppm, 4);
                Request.Material = MaterialOf("m.glb", 0.3, true);
                return Request;
            }()},
        TGoodLine{{"--material", "m.glb", "--color", "rgb"},
            [] {
                TRenderRequest Request = Maps({});
                Request.Material = MaterialOf("m.glb", 0.3, true, Rgb);
                return Request;
            }()},
        TGoodLine{{"-o", "a.png", "--tile-color", "#C87D32", "--color", "rgb"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Rgb);
                Request.Pavement.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                return Request;
            }()},
        TGoodLine{{"-o", "a.ppm", "--tile-color", "c87d32"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.ppm", Ppm, 4, Rgb);
                Request.Pavement.TileColor = RGBToColor(0xC8, 0x7D, 0x32);
                return Request;
            }()},
        // A palette of greys, where asked.
        TGoodLine{{"-o", "a.png", "--color", "Indexed"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, TImageColor::Indexed)},
        TGoodLine{{"-o", "a.pgm", "--tile-color", "404040"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.pgm", Pgm, 4, Grey);
                Request.Pavement.TileColor = 0x404040;
                return Request;
            }()},
        // The maps, each in its name's format; on standard output a PGM or a
        // PPM, or what --format says when there is no albedo.
        TGoodLine{{"--height", "h.png", "--normal", "-", "--relief", "0.5", "--normal-convention", "directx"},
            [] {
                TRenderRequest Request = Maps({HeightIn("h.png", Png), NormalIn("-", Ppm)});
                Request.Pavement.Normal = {TNormalConvention::DirectX, 0.5};
                return Request;
            }()},
        TGoodLine{{"--height", "-", "--format", "png", "--occlusion", "o.png", "--relief=100"},
            [] {
                TRenderRequest Request = Maps({HeightIn("-", Png), {TMapKind::Occlusion, "o.png", Png, Grey}});
                Request.Pavement.Normal.Relief = 100;
                return Request;
            }()},
        TGoodLine{{"-o", "a.png", "--height", "h.PGM", "--normal", "n.ppm", "--format", "ppm"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Ppm, 4);
                Request.Outputs.insert(Request.Outputs.end(), {HeightIn("h.PGM", Pgm), NormalIn("n.ppm", Ppm)});
                return Request;
            }()},
        // The 8-bit grey maps: a PGM on standard output, or what --format
        // says; a PNG takes --compression.
        TGoodLine{{"--roughness", "r.png", "--occlusion", "-", "--surface-roughness", "0.25", "--compression", "fast"},
            [] {
                TRenderRequest Request = Maps({{TMapKind::Roughness, "r.png", Png, Grey, TCompression::Fast},
                    {TMapKind::Occlusion, "-", Pgm, Grey, TCompression::Fast}});
                Request.Pavement.SurfaceRoughness = 0.25;
                return Request;
            }()},
        TGoodLine{{"--occlusion", "-", "--format", "png", "--roughness", "r.png", "--surface-roughness=1"},
            [] {
                TRenderRequest Request = Maps({{TMapKind::Roughness, "r.png", Png, Grey}, {TMapKind::Occlusion, "-", Png, Grey}});
                Request.Pavement.SurfaceRoughness = 1;
                return Request;
            }()},
        // Varied tiles of a colour: more colours than a palette holds, so RGB;
        // a grey stays grey.
        TGoodLine{{"-o", "a.png", "--tile-color", "b5651d", "--variation", "0.3"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Rgb);
                Request.Pavement.TileColor = 0x1d65b5;
                Request.Pavement.Variation = 0.3;
                return Request;
            }()},
        TGoodLine{{"-o", "a.png", "--variation=1"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Png, 4);
                Request.Pavement.Variation = 1;
                return Request;
            }()},
        // A later value replaces an earlier one.
        TGoodLine{{"--seed", "1", "-o", "a.ppm", "--seed", "2", "-o", "b.png"}, Albedo(2, 10, 10, "b.png", Png, 4)},
        // Every word value in either case, as a format's extension.
        TGoodLine{{"--format", "PNG", "-o", "-"}, Albedo(std::nullopt, 10, 10, "-", Png, 4)},
        TGoodLine{{"--format=Ppm", "-o", "a.png"}, Albedo(std::nullopt, 10, 10, "a.png", Ppm, 4)},
        TGoodLine{{"-o", "a.png", "--color", "RGB", "--compression", "FAST"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Rgb, TCompression::Fast)},
        TGoodLine{{"-o", "a.png", "--color=Gray", "--compression=Best"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Best)},
        TGoodLine{{"-o", "a.png", "--color", "gREY", "--compression", "Default"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Default)},
        TGoodLine{{"--normal", "n.png", "--normal-convention", "DirectX"},
            [] {
                TRenderRequest Request = Maps({NormalIn("n.png", Png)});
                Request.Pavement.Normal.Convention = TNormalConvention::DirectX;
                return Request;
            }()},
        // A number too small to hold is the zero it rounds to, however it
        // is written.
        TGoodLine{{"--roughness", "r.png", "--surface-roughness", "1e-400"},
            [] {
                TRenderRequest Request = Maps({{TMapKind::Roughness, "r.png", Png, Grey}});
                Request.Pavement.SurfaceRoughness = 0;
                return Request;
            }()},
        TGoodLine{{"--normal", "n.png", "--relief", "-0.00001e-99999999999999999999"},
            [] {
                TRenderRequest Request = Maps({NormalIn("n.png", Png)});
                Request.Pavement.Normal.Relief = 0;
                return Request;
            }()},
        TGoodLine{{"-o", "a.png", "--variation", "000.000e-400"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Png, 4);
                Request.Pavement.Variation = 0;
                return Request;
            }()},
        TGoodLine{{"-o", "a.png", "--variation", "1000e-403"},
            [] {
                TRenderRequest Request = Albedo(std::nullopt, 10, 10, "a.png", Png, 4);
                Request.Pavement.Variation = 0;
                return Request;
            }()},
        // Minus zero is zero.
        TGoodLine{{"--seed", "-0", "-o", "a.png"}, Albedo(0, 10, 10, "a.png", Png, 4)},
        TGoodLine{{"--seed=-000", "-o", "a.png"}, Albedo(0, 10, 10, "a.png", Png, 4)},
        // "--" ends the options.
        TGoodLine{{"-o", "a.png", "--"}, Albedo(std::nullopt, 10, 10, "a.png", Png, 4)},
        TGoodLine{{"-o", "a.png", "--color", "rgb", "--compression", "best", "--color", "grey", "--compression", "fast"},
            Albedo(std::nullopt, 10, 10, "a.png", Png, 4, Grey, TCompression::Fast)}),
    NamedBy<TGoodLine>([](const TGoodLine &Line) { return testing::PrintToString(Line); }));

struct TBadLine {
    std::vector<std::string_view> Args;
    std::string Message;
};

void PrintTo(const TBadLine &Line, std::ostream *Stream)
{
    PrintArgs(Line.Args, Stream);
}

class BadCommandLine : public testing::TestWithParam<TBadLine> {};

TEST_P(BadCommandLine, IsRefusedWithOneLineNamingTheOption)
{
    const TParsedArguments Parsed = Parse(GetParam().Args);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed));
    EXPECT_EQ(std::get<TUsageError>(Parsed).Message, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Table, BadCommandLine,
    testing::Values(
        TBadLine{{}, "--output FILE is missing, and no map or --material is given"},
        TBadLine{{"--seed", "5"}, "--output FILE is missing, and no map or --material is given"},
        // The tile's colour, and what a file can hold of it.
        // The image's size: its form, its range, its tiles square, and not
        // with a tile size; the nearest sizes offered are worked by hand (the
        // multiples of 3x2 nearest 100x100 are 38 and 39 times it).
        TBadLine{{"--size", "2048", "-o", "a.png"}, "--size: '2048' is not of the form WIDTHxHEIGHT"},
        TBadLine{{"--size", "0x5", "-o", "a.png"}, "--size: the width '0' is out of range (1 to 2147483647)"},
        TBadLine{{"--size", "5x-2", "-o", "a.png"}, "--size: the height '-2' is negative"},
        TBadLine{{"--size", "2048x2000", "-o", "a.png"},
            "--size and --tiles: 2048x2000 pixels do not hold 10x10 square tiles, as width x rows must equal height x columns; the nearest "
            "sizes that do are 2024x2024 or 2025x2025"},
        TBadLine{{"--tiles", "3x2", "--size", "100x100", "-o", "a.png"},
            "--size and --tiles: 100x100 pixels do not hold 3x2 square tiles, as width x rows must equal height x columns; the nearest "
            "sizes that do are 114x76 or 117x78; or --tiles 2x2 or 3x3 fill 100x100 exactly"},
        // The tiles that fill the size given, keeping the columns or the rows.
        TBadLine{{"--size", "2048x1024", "-o", "a.png"},
            "--size and --tiles: 2048x1024 pixels do not hold 10x10 square tiles, as width x rows must equal height x columns; the nearest "
            "sizes that do are 1536x1536 or 1537x1537; or --tiles 10x5 or 20x10 fill 2048x1024 exactly"},
        TBadLine{{"--tiles", "6x4", "--size", "900x300", "-o", "a.png"},
            "--size and --tiles: 900x300 pixels do not hold 6x4 square tiles, as width x rows must equal height x columns; the nearest "
            "sizes that do are 759x506 or 762x508; or --tiles 6x2 or 12x4 fill 900x300 exactly"},
        TBadLine{{"--tiles", "1x2", "--size", "1x1", "-o", "a.png"},
            "--size and --tiles: 1x1 pixels do not hold 1x2 square tiles, as width x rows must equal height x columns; the nearest "
            "sizes that do are 1x2; or --tiles 1x1 or 2x2 fill 1x1 exactly"},
        TBadLine{{"--tiles", "5x3", "--size", "200x100", "-o", "a.png"},
            "--size and --tiles: 200x100 pixels do not hold 5x3 square tiles, as width x rows must equal height x columns; the nearest "
            "sizes that do are 190x114 or 195x117; or --tiles 6x3 fills 200x100 exactly"},
        TBadLine{{"--size", "512x512", "--tile-size", "51", "-o", "a.png"},
            "--size and --tile-size: give one of them; the size makes the tiles as large as fits"},
        TBadLine{{"--tile-size", "30", "--size", "300x300", "-o", "a.png"},
            "--size and --tile-size: give one of them; the size makes the tiles as large as fits"},
        TBadLine{{"--tile-color", "12345", "-o", "a.png"}, "--tile-color: '12345' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "#12345g", "-o", "a.png"}, "--tile-color: '#12345g' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "+12345", "-o", "a.png"}, "--tile-color: '+12345' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "##123456", "-o", "a.png"}, "--tile-color: '##123456' is not a colour RRGGBB of six hexadecimal digits"},
        TBadLine{{"--tile-color", "c87d32", "-o", "a.pgm"}, "--tile-color: c87d32 is not a grey, which is all a PGM file holds"},
        TBadLine{{"--tile-color", "c87d32", "--color", "grey", "-o", "a.png"},
            "--color: 'grey' does not fit the tile colour c87d32, whose channels differ"},
        // The maps: their names, their formats, standard output once.
        TBadLine{{"--height", "h.ppm"}, "--height: 'h.ppm' is not a .png or .pgm file, which hold its 16-bit grey, or an .exr file, which holds it in floats"},
        TBadLine{{"--height", "h.tif"}, "--height: 'h.tif' is not a .png or .pgm file, which hold its 16-bit grey, or an .exr file, which holds it in floats"},
        TBadLine{{"--normal", "n.pgm"}, "--normal: 'n.pgm' is not a .png or .ppm file, which hold its R, G, B"},
        TBadLine{{"--normal", "-", "--format", "pgm"}, "--normal: '-' is not a .png or .ppm file, which hold its R, G, B"},
        TBadLine{{"--height", ""}, "--height: the file name is empty"},
        TBadLine{{"-o", "-", "--normal", "-"}, "--output and --normal: standard output and standard output are the same file; give each its own"},
        TBadLine{{"-o", "a.png", "--height", "a.png"}, "--output and --height: 'a.png' and 'a.png' are the same file; give each its own"},
        TBadLine{{"--normal", "n.png", "--normal-convention", "vulkan"}, "--normal-convention: 'vulkan' is not opengl or directx"},
        TBadLine{{"--normal", "n.png", "--relief", "-0.5"}, "--relief: '-0.5' is out of range (0 to 100)"},
        TBadLine{{"--normal", "n.png", "--relief", "100.01"}, "--relief: '100.01' is out of range (0 to 100)"},
        TBadLine{{"--normal", "n.png", "--relief", "nan"}, "--relief: 'nan' is not a number"},
        TBadLine{{"--normal", "n.png", "--relief", "inf"}, "--relief: 'inf' is not a number"},
        TBadLine{{"--normal", "n.png", "--relief", "2mm"}, "--relief: '2mm' is not a number"},
        TBadLine{{"--roughness", "r.ppm"}, "--roughness: 'r.ppm' is not a .png or .pgm file, which hold its 8-bit grey"},
        TBadLine{{"--occlusion", "-", "--format", "ppm"}, "--occlusion: '-' is not a .png or .pgm file, which hold its 8-bit grey"},
        TBadLine{{"--occlusion", ""}, "--occlusion: the file name is empty"},
        TBadLine{{"--roughness", "-", "--height", "-"}, "--height and --roughness: standard output and standard output are the same file; give each its own"},
        TBadLine{{"--roughness", "r.png", "--surface-roughness", "1.01"}, "--surface-roughness: '1.01' is out of range (0 to 1)"},
        TBadLine{{"--roughness", "r.png", "--surface-roughness", "-0.1"}, "--surface-roughness: '-0.1' is out of range (0 to 1)"},
        TBadLine{{"--roughness", "r.png", "--surface-roughness", "rough"}, "--surface-roughness: 'rough' is not a number"},
        TBadLine{{"--orm", "o.pgm"}, "--orm: 'o.pgm' is not a .png or .ppm file, which hold its R, G, B"},
        // A look that none of the files asked for follows is refused, as
        // --tile-metres is: the material's normals are always OpenGL's, and
        // neither the height nor the occlusion has a surface roughness.
        TBadLine{{"-o", "a.png", "--normal-convention", "directx"}, "--normal-convention: only a --normal map has a convention"},
        TBadLine{{"--material", "m.glb", "--orm", "o.png", "--normal-convention", "opengl"}, "--normal-convention: only a --normal map has a convention"},
        TBadLine{{"-o", "a.png", "--surface-roughness", "0.1"}, "--surface-roughness: only a --roughness or --orm map or a --material has a surface roughness"},
        TBadLine{{"--height", "h.png", "--occlusion", "o.png", "--surface-roughness", "0.5"},
            "--surface-roughness: only a --roughness or --orm map or a --material has a surface roughness"},
        TBadLine{{"-o", "a.png", "--relief", "50"}, "--relief: only a --normal, --occlusion or --orm map or a --material has a relief"},
        TBadLine{{"--height", "h.png", "--roughness", "r.png", "--relief", "5"}, "--relief: only a --normal, --occlusion or --orm map or a --material has a relief"},
        // The material: its name, its images among the other files, its
        // tile's real size.
        TBadLine{{"--material", "m.obj"}, "--material: 'm.obj' is not a .gltf or .glb file"},
        TBadLine{{"--material", "-"}, "--material: '-' is not a .gltf or .glb file"},
        TBadLine{{"--material", ""}, "--material: the file name is empty"},
        TBadLine{{"-o", "m_Color.png", "--material", "m.gltf"},
            "--output and --material: 'm_Color.png' and 'm_Color.png' are the same file; give each its own"},
        TBadLine{{"--orm", "m_ORM.png", "--material", "m.gltf"}, "--orm and --material: 'm_ORM.png' and 'm_ORM.png' are the same file; give each its own"},
        TBadLine{{"--material", "m.gltf", "--tile-metres", "0"}, "--tile-metres: '0' is out of range (0.001 to 100)"},
        TBadLine{{"--material", "m.gltf", "--tile-metres", "1km"}, "--tile-metres: '1km' is not a number"},
        TBadLine{{"-o", "a.png", "--tile-metres", "1"}, "--tile-metres: only a --material file has a real size"},
        TBadLine{{"-o", "a.png", "--variation", "1.5"}, "--variation: '1.5' is out of range (0 to 1)"},
        TBadLine{{"-o", "a.png", "--variation", "-0.01"}, "--variation: '-0.01' is out of range (0 to 1)"},
        TBadLine{{"-o", "a.png", "--variation", "some"}, "--variation: 'some' is not a number"},
        // Numbers beyond what a double holds are numbers all the same.
        TBadLine{{"--normal", "n.png", "--relief", "1e400"}, "--relief: '1e400' is out of range (0 to 100)"},
        TBadLine{{"-o", "a.png", "--variation", "-1e400"}, "--variation: '-1e400' is out of range (0 to 1)"},
        // One too small to hold is read as the zero it rounds to, which may
        // be out of range.
        TBadLine{{"--material", "m.gltf", "--tile-metres", "1e-400"}, "--tile-metres: '1e-400' is out of range (0.001 to 100)"},
        TBadLine{{"--material", "m.gltf", "--tile-metres", "0.0000000001e-99999999999999999999"},
            "--tile-metres: '0.0000000001e-99999999999999999999' is out of range (0.001 to 100)"},
        // A material's or a float image's extension alone is no name either.
        TBadLine{{"--material", ".gltf"}, "--material: '.gltf' is only an extension; give the file a name before it"},
        TBadLine{{"--material", "dir/.GLB"}, "--material: 'dir/.GLB' is only an extension; give the file a name before it"},
        TBadLine{{"--height", ".exr"}, "--height: '.exr' is only an extension; give the file a name before it"},
        TBadLine{{"--bogus", "-o", "a.png"}, "unknown option '--bogus'"},
        TBadLine{{"-x", "-o", "a.png"}, "unknown option '-x'"},
        TBadLine{{"--seed5", "-o", "a.png"}, "unknown option '--seed5' (did you mean --seed?)"},
        // A slip of a letter or two gets a hint, the British spelling the
        // dialog's "Tile colour" shows too; a file option given a number the
        // look option that takes one.
        TBadLine{{"--sise", "512x512", "-o", "a.png"}, "unknown option '--sise' (did you mean --size?)"},
        TBadLine{{"--tile-colour=c87d32", "-o", "a.png"}, "unknown option '--tile-colour' (did you mean --tile-color?)"},
        TBadLine{{"-o", "a.png", "--threds", "2"}, "unknown option '--threds' (did you mean --threads?)"},
        TBadLine{{"-o", "a.png", "--hieght", "h.png"}, "unknown option '--hieght' (did you mean --height?)"},
        TBadLine{{"--roughness", "0.5", "-o", "a.png"},
            "--roughness: '0.5' is not a .png or .pgm file, which hold its 8-bit grey (did you mean --surface-roughness 0.5?)"},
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
        TBadLine{{"--pavement", "0", "-o", "a.png"}, "--pavement: '0' is out of range (1 to 1000000)"},
        TBadLine{{"--pavement", "1000001", "-o", "a.png"}, "--pavement: '1000001' is out of range (1 to 1000000)"},
        // At most 2^30 tiles skipped: 4294 pavements of 250,000 before the 4295th.
        TBadLine{{"--tiles", "500x500", "--pavement", "4296", "-o", "a.png"},
            "--pavement: 4296 of 500x500 tiles lies beyond the pavements a render draws through to reach its own; the largest for these tiles is 4295"},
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
        TBadLine{{"-o", "dir/.png"}, "--output: 'dir/.png' is only an extension; give the file a name before it"},
        TBadLine{{"--height", ".PGM"}, "--height: '.PGM' is only an extension; give the file a name before it"},
        TBadLine{{"--color", "red", "-o", "a.png"}, "--color: 'red' is not indexed, grey or rgb"},
        TBadLine{{"--color=", "-o", "a.png"}, "--color: '' is not indexed, grey or rgb"},
        TBadLine{{"-o", "a.png", "--color"}, "--color needs a value"},
        TBadLine{{"--compression", "9", "-o", "a.png"}, "--compression: '9' is not fast, default or best"},
        TBadLine{{"-o", "a.png", "--compression"}, "--compression needs a value"},
        // What a PPM or PGM cannot follow: the other colour, any compression.
        TBadLine{{"--color", "rgb", "--format", "pgm", "-o", "a.png"}, "--color: a PGM file holds grey only"},
        TBadLine{{"-o", "a.pgm", "--color=RGB"}, "--color: a PGM file holds grey only"},
        TBadLine{{"-o", "a.ppm", "--color", "grey"}, "--color: a PPM file holds RGB only"},
        TBadLine{{"-o", "a.ppm", "--color", "indexed"}, "--color: a PPM file holds RGB only"},
        TBadLine{{"-o", "a.pgm", "--color", "indexed"}, "--color: a PGM file holds grey only"},
        TBadLine{{"-o", "-", "--color", "gray"}, "--color: a PPM file holds RGB only"},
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

// An OpenEXR height map holds floats, in every build.
TEST(ParseArguments, TakesAnOpenExrHeightMapWhereTheBuildWritesOne)
{
    const TParsedArguments Parsed = Parse({"-o", "a.png", "--height", "h.EXR"});
    ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Parsed)) << std::get<TUsageError>(Parsed).Message;
    const TRenderRequest &Request = std::get<TRenderRequest>(Parsed);
    ASSERT_TRUE(Request.OutputOf(TMapKind::Height));
    EXPECT_EQ(Request.OutputOf(TMapKind::Height)->Format, TImageFormat::Exr);
    EXPECT_EQ(Request.OutputOf(TMapKind::Height)->Color, TImageColor::Float32);
    EXPECT_EQ(Request.OutputOf(TMapKind::Albedo)->Format, Png);
}

// Deflate's longest match is 258 bytes and each of its codes takes a bit at
// least, so a match of a length and a distance code covers at most 258
// bytes in 2 bits: N bytes take N / 1032 bytes at least. 10 x 10 tiles of
// 80,000 pixels make images of 800,000 rows: a grey albedo of 800,001 bytes
// a row with its filter byte, two RGB images of 2,400,001; by hand,
// ceil(640000800000 / 1032) + ceil(1920000800000 / 1032) x 2 = 620155814 +
// 1860465892 x 2, and 63 bytes a PNG of signature, header, one data
// chunk, end and zlib's own 6 bytes, and the .glb's 28 of headers: 4341087815
// bytes, past the 4294967295 of a .glb's 32-bit length. At 70,000 pixels a
// tile the least is 3.3 GB, which might fit.
TEST(ParseArguments, RefusesAGlbThatCanNeverFitIn4GiB)
{
    const TMachine Large{4, std::uint64_t{1} << 50};
    const TParsedArguments Parsed = Parse({"--material", "m.glb", "--tile-size", "80000"}, Large);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed));
    EXPECT_EQ(std::get<TUsageError>(Parsed).Message,
        "--material and --tile-size: 10x10 tiles of 80000 pixels make images that 'm.glb' holds in 4341087815 bytes at least, however well "
        "they compress, more than the 4294967295 of a .glb file; make it a .gltf, which refers to its images, or the tiles smaller");
    const TParsedArguments Sized = Parse({"--material", "m.glb", "--size", "800000x800000"}, Large);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Sized));
    EXPECT_TRUE(std::get<TUsageError>(Sized).Message.starts_with("--material and --size: 10x10 tiles in 800000x800000 pixels make images"))
        << std::get<TUsageError>(Sized).Message;
    EXPECT_TRUE(std::holds_alternative<TRenderRequest>(Parse({"--material", "m.glb", "--tile-size", "70000"}, Large)));
    EXPECT_TRUE(std::holds_alternative<TRenderRequest>(Parse({"--material", "m.gltf", "--tile-size", "80000"}, Large)));
}

// A material that is a device or a pipe would leave its images beside it
// as files, which no material refers to: it is refused before anything is
// written.
TEST(ParseArguments, RefusesAMaterialThatIsNoFile)
{
#ifdef _WIN32
    const std::vector<std::string> Names{"NUL.gltf", "nul.glb", "aux.glb", "Nul .gltf", "sub/COM1.glb"};
#else
    TTempDir Dir;
    std::filesystem::create_symlink("/dev/null", Dir.Path() / "null.glb");
    ASSERT_EQ(mkfifo((Dir / "pipe.gltf").c_str(), 0600), 0);
    const std::vector<std::string> Names{Dir / "null.glb", Dir / "pipe.gltf"};
#endif
    for (const std::string &Name : Names) {
        const TParsedArguments Parsed = Parse({"--material", Name});
        ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed)) << Name;
        EXPECT_EQ(std::get<TUsageError>(Parsed).Message,
            "--material: " + QuotedText(Name) + " is a device or a pipe; a material is a file, with its images as files beside it");
    }
}

// A .gltf and a .glb of one name would share the displacement beside them:
// one is refused while the other is there, whatever the case of its
// extension; the material itself is replaced as any file is.
TEST(ParseArguments, RefusesAMaterialBesideAnotherOfItsName)
{
    TTempDir Dir;
    WriteWholeFile(Dir / "a.gltf", "{}");
    WriteWholeFile(Dir / "b.GLB", "");
    const std::string Displacement = "_Displacement.exr";
    for (const auto &[Name, Other, Stem] : {std::tuple{"a.glb", "a.gltf", "a"}, std::tuple{"b.gltf", "b.GLB", "b"}}) {
        const TParsedArguments Parsed = Parse({"--material", Dir / Name});
        ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed)) << Name;
        EXPECT_EQ(std::get<TUsageError>(Parsed).Message, "--material: " + QuotedText(Dir / Name) + " would share its displacement " +
                QuotedText(Dir / (Stem + Displacement)) + " with " + QuotedText(Dir / Other) + " beside it; give it a name of its own");
    }
    for (const char *Name : {"a.gltf", "b.GLB", "c.glb"})
        EXPECT_TRUE(std::holds_alternative<TRenderRequest>(Parse({"--material", Dir / Name}))) << Name;
}

TEST(ParseArguments, RefusesAPavementLargerThanTheMemory)
{
    // 30,000 tiles a side: a 3.35 GiB grid of grooves; two bands of one
    // 2.6 MiB row each and the 9.9 MiB tile cache (the rows); the PNG's
    // five rows of 0.9 MiB, the row above and the three filters it chooses among,
    // and its compressor's 5.1 MiB a thread, two pieces of a MiB in and out
    // and libdeflate's tables (the files).
    const TParsedArguments Parsed = Parse({"--tiles", "30000x30000", "-o", "a.png"}, {2, std::uint64_t{3} << 30});
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Parsed));
    EXPECT_EQ(std::get<TUsageError>(Parsed).Message, "--tiles: 30000x30000 tiles of 30 pixels need 3.4 GiB of memory, more than the 3.0 GiB "
                                                      "available (the tiles 3.4 GiB, the rows in making 15.0 MiB, the files 9.4 MiB, 2 threads 5.1 MiB more)");
    EXPECT_TRUE(std::holds_alternative<TRenderRequest>(Parse({"--tiles", "30000x30000", "-o", "a.png"}, {2, std::uint64_t{4} << 30})));
    // Below a GiB, as under a ulimit: 1,000 x 1,000 tiles take a 3.8 MiB
    // grid, two bands of 11 rows (0.9 MiB each) and the 9.9 MiB tile cache,
    // and about 5.1 MiB a thread to compress the PNG. The rows are the most,
    // and grow with the width that both options make.
    const TParsedArguments Limited = Parse({"--tiles", "1000x1000", "-o", "a.png"}, {2, std::uint64_t{8} << 20});
    ASSERT_TRUE(std::holds_alternative<TUsageError>(Limited));
    EXPECT_EQ(std::get<TUsageError>(Limited).Message, "--tiles and --tile-size: 1000x1000 tiles of 30 pixels need 25.9 MiB of memory, "
                                                       "more than the 8.0 MiB available (the tiles 3.8 MiB, the rows in making 11.8 MiB, the files 5.2 MiB, 2 threads 5.1 MiB more)");
}

// The largest size is one the command line takes, and one more pixel is
// refused, for the memory or for the side that the formats hold.
TEST(LargestTileSize, IsTheLastSizeTheCommandLineTakes)
{
    const std::vector<std::pair<std::vector<std::string_view>, TMachine>> Cases{
        {{"-o", "a.png"}, {2, std::uint64_t{64} << 20}},
        {{"-o", "a.ppm", "--height", "h.png", "--normal", "n.png"}, {4, std::uint64_t{256} << 20}},
        {{"--tiles", "3x7", "--normal", "n.ppm"}, {1, std::uint64_t{20} << 20}},
        {{"--tiles", "1000x1", "-o", "a.ppm"}, {2, std::uint64_t{1} << 50}},
    };
    for (const auto &[Args, Machine] : Cases) {
        const TRenderRequest Request = std::get<TRenderRequest>(Parse(Args, Machine));
        const int Largest = LargestTileSize(Request, Machine);
        ASSERT_GT(Largest, 0);
        std::vector<std::string_view> AtSize = Args;
        const std::string Fits = std::to_string(Largest), Refused = std::to_string(Largest + 1);
        AtSize.insert(AtSize.end(), {"--tile-size", Fits});
        EXPECT_TRUE(std::holds_alternative<TRenderRequest>(Parse(AtSize, Machine))) << Fits;
        AtSize.back() = Refused;
        EXPECT_TRUE(std::holds_alternative<TUsageError>(Parse(AtSize, Machine))) << Refused;
    }
    EXPECT_EQ(LargestTileSize(std::get<TRenderRequest>(Parse({"-o", "a.png"})), {1, 0}), 0) << "no memory at all";
}

// So with the image's size: the largest multiple of the tiles' shape that
// the command line takes, and the next one refused.
TEST(LargestImageSize, IsTheLastSizeTheCommandLineTakes)
{
    const std::vector<std::pair<std::vector<std::string_view>, TMachine>> Cases{
        {{"-o", "a.png"}, {2, std::uint64_t{64} << 20}},
        {{"--tiles", "6x4", "-o", "a.ppm", "--height", "h.png", "--normal", "n.png"}, {4, std::uint64_t{256} << 20}},
        {{"--tiles", "3x7", "--occlusion", "o.png"}, {1, std::uint64_t{20} << 20}},
        {{"--tiles", "1000x1", "-o", "a.ppm"}, {2, std::uint64_t{1} << 50}},
    };
    for (const auto &[Args, Machine] : Cases) {
        const TRenderRequest Request = std::get<TRenderRequest>(Parse(Args, Machine));
        const std::optional<TImageSize> Largest = LargestImageSize(Request, Machine);
        ASSERT_TRUE(Largest);
        const int Common = std::gcd(Request.Pavement.Columns, Request.Pavement.Rows);
        // The next multiple, which may pass the side limit.
        const std::int64_t NextWidth = std::int64_t{Largest->Width} + Request.Pavement.Columns / Common;
        const std::int64_t NextHeight = std::int64_t{Largest->Height} + Request.Pavement.Rows / Common;
        std::vector<std::string_view> AtSize = Args;
        for (const bool Fits : {true, false}) {
            const std::string Text = Fits ? std::to_string(Largest->Width) + "x" + std::to_string(Largest->Height)
                                          : std::to_string(NextWidth) + "x" + std::to_string(NextHeight);
            AtSize.resize(Args.size());
            AtSize.insert(AtSize.end(), {"--size", Text});
            EXPECT_EQ(std::holds_alternative<TRenderRequest>(Parse(AtSize, Machine)), Fits) << Text;
        }
    }
    EXPECT_FALSE(LargestImageSize(std::get<TRenderRequest>(Parse({"-o", "a.png"})), {1, 0})) << "no memory at all";
}

TEST(ParseArguments, AnswersHelpAndVersionBeforeLaterProblems)
{
    for (const auto &Args : {std::vector<std::string_view>{"--help"}, {"-h"}, {"--seed", "1", "--help", "--bogus"}})
        EXPECT_EQ(std::get<TInfoRequest>(Parse(Args)), TInfoRequest::Help);
    EXPECT_EQ(std::get<TInfoRequest>(Parse({"--version", "-o", "a.gif"})), TInfoRequest::Version);
    EXPECT_TRUE(std::holds_alternative<TUsageError>(Parse({"--bogus", "--help"})));
}

TEST(HelpText, NamesEveryOptionAndTheDefaultThreadCount)
{
    const std::string Help = HelpText({6, 0});
    for (const char *Option : {"--output", "-o,", "--orm", "--material", "--tile-metres", "--format", "--color", "--compression", "--seed", "--tiles",
             "--size", "--threads", "-j,",
             "--help", "--version"})
        EXPECT_NE(Help.find(Option), std::string::npos) << Option;
    EXPECT_NE(Help.find("here 6"), std::string::npos);
    EXPECT_NE(Help.find("--threads N        threads that render and compress, 1 to 1024"), std::string::npos) << Help;
}

TEST(CommandLineOf, IsReadBackAsTheSameRequest)
{
    const std::vector<std::vector<std::string_view>> Lines{{"-o", "a.png"},
        {"--seed", "12", "--pavement", "4", "--tiles", "3x2", "--tile-size", "45", "--tile-color", "c87d32", "-o", "/d/it's here.png",
            "--height", "/d/h.pgm", "--normal", "n.ppm", "--relief", "0.1", "--normal-convention", "directx"},
        {"--seed", "0", "-o", "-", "--format", "png", "--color", "rgb", "--compression", "best"},
        {"--height", "-", "--format", "png"}, {"-o", "x.png", "--format", "ppm", "--tile-size", "1"},
        {"--material", "m.glb", "--tile-metres", "0.25", "--relief", "3", "--surface-roughness", "0.4", "--color", "rgb", "--compression", "fast"},
        {"-o", "a.ppm", "--material", "x/m.gltf", "--orm", "o.png", "--normal", "n.png", "--normal-convention", "directx"},

        {"-o", "a.png", "--tile-color", "c87d32", "--variation", "0.25", "--color", "rgb"}, {"-o", "a.png", "--variation", "0.125"},
        {"--material", "m.glb", "--variation", "0.5"},
        {"--tiles", "6x4", "--size", "9x6", "-o", "a.png", "--occlusion", "o.png"}, {"--size", "30x30", "--material", "m.glb"}};
    for (const std::vector<std::string_view> &Args : Lines) {
        const TRenderRequest Request = std::get<TRenderRequest>(Parse(Args));
        const std::vector<std::string> Words = ShellWords(CommandLineOf(Request));
        ASSERT_FALSE(Words.empty());
        EXPECT_EQ(Words.front(), "paver-render");
        const std::vector<std::string_view> Again(Words.begin() + 1, Words.end());
        const TParsedArguments Parsed = Parse(Again);
        ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Parsed)) << CommandLineOf(Request);
        EXPECT_EQ(std::get<TRenderRequest>(Parsed), Request) << CommandLineOf(Request);
    }
    // A worked line: only what differs from the defaults, quoted for the shell.
    const TRenderRequest Request = std::get<TRenderRequest>(Parse({"--seed", "9", "--pavement", "2", "-o", "it's.png", "-j", "3"}));
    EXPECT_EQ(CommandLineOf(Request), "paver-render --seed 9 --pavement 2 --output 'it'\\''s.png'");
    EXPECT_EQ(CommandLineOf(std::get<TRenderRequest>(Parse({"--size", "512x512", "-o", "a.png"}))), "paver-render --size 512x512 --output a.png");
    EXPECT_EQ(CommandLineOf(std::get<TRenderRequest>(Parse({"--variation", "0.3", "-o", "a.png", "--tile-color", "1e90ff"}))),
        "paver-render --tile-color 1e90ff --variation 0.3 --output a.png");
}

} // namespace
