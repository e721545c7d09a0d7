/*
 * Turns the command line into a render request. ParseArguments walks the arguments left to right
 * and splits each into a name and a value. It finds the option with FindOption and passes the
 * value to ApplyOption. ApplyOption writes numbers, sizes and look settings straight into the
 * request. What can only be settled once every option is known goes into a TGiven: file names, the
 * material, format, colour, compression and which partial-look options were given. SettleOutputs
 * then turns that into outputs and a material, and CheckRequest checks the whole against the
 * machine. The first problem found ends parsing as a TUsageError.
 */
#include "paver-render/arguments.h"

#include "imagefile/imageformatnames.h"
#include "paver-render/exitstatus.h"
#include "paver-render/problemtext.h"
#include "platform/runtime/colortext.h"
#include "platform/runtime/doubletext.h"
#include "platform/runtime/programversion.h"
#include "platform/runtime/quotedtext.h"
#include "platform/runtime/wordtable.h"
#include "material/materialfiles.h"
#include "render/materialrequest.h"
#include "render/requestcheck.h"
#include "renderoptions/lookfollowers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Map options are looked up in MapKinds first and built on the spot as value-taking MapFile
// options that carry their map kind. Only then is KnownOptions searched, by long or short name. An
// unknown name gives nothing.
std::optional<TOption> FindOption(std::string_view Name)
{
    for (const TMapKindInfo &Kind : MapKinds)
        if (Name == Kind.Option || (!Kind.ShortOption.empty() && Name == Kind.ShortOption))
            return TOption{TOptionId::MapFile, Kind.Option, Kind.ShortOption, true, Kind.Kind};
    const auto Found = std::find_if(KnownOptions.begin(), KnownOptions.end(),
        [Name](const TOption &Option) { return Name == Option.LongName || Name == Option.ShortName; });
    return Found == KnownOptions.end() ? std::nullopt : std::optional(*Found);
}

// The fewest edits (a letter added, dropped or changed, two neighbours
// swapped) that make A into B.
std::size_t EditDistance(std::string_view A, std::string_view B)
{
    // Three rows of the table: two rows back, the last, this one.
    std::vector<std::size_t> Before(B.size() + 1), Last(B.size() + 1), Row(B.size() + 1);
    // First row: turning nothing into B's first J letters takes J additions.
    for (std::size_t J = 0; J <= B.size(); ++J)
        Last[J] = J;
    for (std::size_t I = 1; I <= A.size(); ++I) {
        Row[0] = I;
        for (std::size_t J = 1; J <= B.size(); ++J) {
            // The cheapest of a drop, an addition, or a change (free where the letters match).
            Row[J] = std::min({Last[J] + 1, Row[J - 1] + 1, Last[J - 1] + (A[I - 1] == B[J - 1] ? 0 : 1)});
            // A swap of two neighbours costs one edit from two rows back. For A "sede" and B
            // "seed", at I = J = 4 this gives Before[2] + 1 = 1 rather than 2 changes.
            if (I > 1 && J > 1 && A[I - 1] == B[J - 2] && A[I - 2] == B[J - 1])
                Row[J] = std::min(Row[J], Before[J - 2] + 1);
        }
        // Rotates the rows: Last becomes the row just made, Before the one before it, and Row the
        // oldest, which the next pass overwrites whole.
        std::swap(Before, Last);
        std::swap(Last, Row);
    }
    // Last is now the final row, so its end is the distance. With A empty the loop never runs and
    // this is B.size().
    return Last[B.size()];
}

// " (did you mean --size?)" for an unknown long option within an edit of
// every three letters of a known one, the nearest; else nothing.
std::string OptionHint(std::string_view Name)
{
    if (!Name.starts_with("--"))
        return {};
    // Letters counts only what follows the two dashes; dashes are left out of every comparison.
    const std::size_t Letters = Name.size() - 2;
    // Starting at Letters means a candidate is kept only if it is strictly nearer than rewriting
    // the whole name. With the strict comparison below, the first of equally near names wins, and
    // the map options come first.
    std::size_t Best = Letters;
    std::string_view Nearest;
    std::vector<std::string_view> Known;
    for (const TMapKindInfo &Kind : MapKinds)
        Known.push_back(Kind.Option);
    for (const TOption &Option : KnownOptions)
        Known.push_back(Option.LongName);
    for (const std::string_view Option : Known)
        if (const std::size_t Distance = EditDistance(Name.substr(2), Option.substr(2)); Distance < Best) {
            Best = Distance;
            Nearest = Option;
        }
    // At most one edit for every three letters. "--szie" (4 letters) is one swap from "--size",
    // and 3 <= 4, so it gets a hint. Names of under three letters never get one, since a distance
    // of zero would have been found by FindOption.
    return !Nearest.empty() && Best * 3 <= Letters ? " (did you mean " + std::string(Nearest) + "?)" : "";
}

// An empty text is not all digits, so "" and a lone "-" fail.
bool AllDigits(std::string_view Text)
{
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// Reads as "0 to 1", each end written by DecimalText.
std::string RangeText(double Min, double Max)
{
    return DecimalText(Min) + " to " + DecimalText(Max);
}

// A whole number from Min to Max, or why Text is not one.
struct TNumber {
    // Set even when Problem is not empty, so callers can store it as they find it; Problem alone
    // tells whether it is usable.
    std::uint64_t Value = 0;
    std::string Problem;
};

// Text must be all digits, optionally after a single minus. Leading zeros are allowed: "007" is 7.
TNumber ReadNumber(const std::string_view Given, std::uint64_t Min, std::uint64_t Max)
{
    std::string_view Text = Given;
    // "-0" is zero, and no more negative than "0" is.
    const bool Signed = Text.size() > 1 && Text.front() == '-' && AllDigits(Text.substr(1));
    // A minus before any digit other than zero is refused, while "-0" and "-000" pass as zero.
    if (Signed && Text.find_first_not_of('0', 1) != std::string_view::npos)
        return {0, QuotedText(Given) + " is negative"};
    if (Signed)
        Text.remove_prefix(1);
    else if (!AllDigits(Text))
        return {0, QuotedText(Given) + " is not a whole number"};
    TNumber Number;
    // A number too long for 64 bits makes from_chars report out of range and leave Value at 0. It
    // is then reported as out of range like any value beyond Max.
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Number.Value);
    // Range check: ReadNumber("0", 1, Max) gives a value of 0 with an out-of-range problem.
    if (Result.ec != std::errc() || Number.Value < Min || Number.Value > Max)
        Number.Problem = QuotedText(Given) + " is out of range (" + std::to_string(Min) + " to " + std::to_string(Max) + ")";
    return Number;
}

// Whether Text, a decimal number too far from 1 for a double to hold
// ([-]DIGITS[.DIGITS][e[+-]DIGITS], as DoubleFromChars found it), is too small
// rather than too large: whether its first significant digit stands below
// the units.
bool IsTooSmallToHold(std::string_view Text)
{
    // The sign does not change which side of 1 the magnitude lies.
    if (Text.starts_with('-'))
        Text.remove_prefix(1);
    const std::size_t ExponentAt = Text.find_first_of("eE");
    const std::string_view Digits = Text.substr(0, ExponentAt);
    // Without a point, the point stands after the last digit.
    const std::size_t Point = std::min(Digits.find('.'), Digits.size());
    // The first digit that is neither a zero nor the point.
    const std::size_t First = Digits.find_first_not_of("0.");
    if (First == std::string_view::npos)
        return true; // zero, which from_chars holds; never here
    // The power of ten of the first significant digit, before the exponent.
    const auto Place = First < Point ? static_cast<std::int64_t>(Point - First) - 1 : -static_cast<std::int64_t>(First - Point);
    std::int64_t Exponent = 0;
    if (ExponentAt != std::string_view::npos) {
        std::string_view Power = Text.substr(ExponentAt + 1);
        const bool Negative = Power.starts_with('-');
        // The sign is stripped by hand because from_chars for an integer takes no '+'.
        if (Negative || Power.starts_with('+'))
            Power.remove_prefix(1);
        // An exponent of more digits than a 64-bit number holds outweighs
        // any place that a command line can reach.
        if (std::from_chars(Power.data(), Power.data() + Power.size(), Exponent).ec != std::errc())
            return Negative;
        Exponent = Negative ? -Exponent : Exponent;
    }
    // "0.001e-400" gives -3 + -400 < 0, too small. "5e400" gives 0 + 400, too large.
    return Place + Exponent < 0;
}

// A number from Min to Max into Real, or why Value is not one: numbers
// beyond what a double holds are out of range too, and those too small to
// hold are the zero they round to.
std::string ReadReal(std::string_view Value, double Min, double Max, double &Real)
{
    // Real is written whatever the outcome, so callers must rely on the returned text, not on
    // Real.
    const auto Result = DoubleFromChars(Value.data(), Value.data() + Value.size(), Real);
    // Whole is false where text is left after the number, as in "0.5x".
    const bool Whole = Result.ptr == Value.data() + Value.size();
    const std::string OutOfRange = QuotedText(Value) + " is out of range (" + RangeText(Min, Max) + ")";
    // A value too small to hold becomes zero, then is checked like any other value, so a range
    // above zero still refuses it.
    if (Whole && Result.ec == std::errc::result_out_of_range && IsTooSmallToHold(Value)) {
        Real = 0;
        return Real < Min || Real > Max ? OutOfRange : "";
    }
    // Too large to hold is reported as out of range rather than as not a number.
    if (Whole && Result.ec == std::errc::result_out_of_range)
        return OutOfRange;
    // This covers a failed read, text left over, and a value that was read but is not finite, such
    // as an infinity.
    if (Result.ec != std::errc() || !Whole || !std::isfinite(Real))
        return QuotedText(Value) + " is not a number";
    return Real < Min || Real > Max ? OutOfRange : "";
}

// Why Value is not one of Table's words.
template <typename TValue, std::size_t Count> std::string NotNamedText(std::string_view Value, const TWordTable<TValue, Count> &Table)
{
    // Gives, for example, a quoted value followed by "is not" and the table's names joined by ", "
    // with " or " before the last.
    return QuotedText(Value) + " is not " + NamesListed(Table, ", ", " or ");
}

// The choices of Table, as the help gives them: "fast|default|best".
template <typename TValue, std::size_t Count> std::string ChoicesText(const TWordTable<TValue, Count> &Table)
{
    // Every choice is joined by "|", the last included.
    return NamesListed(Table, "|", "|");
}

// Follows a quoted name such as ".png", which has an extension but no name before it.
constexpr const char *OnlyExtensionText = " is only an extension; give the file a name before it";

// What the command line gives beside the request's values: the files, the
// material, the format and the colour, if any, and whether the compression,
// which only a PNG follows, the tile's real size, which only a material
// has, and the tile size, which --size replaces, were given.
struct TGiven {
    // Indexed by MapKindIndex. Empty means not given, since an empty name is refused where it is
    // given.
    std::array<std::string, MapKinds.size()> Files{}; // in the order of MapKinds
    std::string Material;
    // Present as soon as --tile-metres is given, even before its value is read. That lets
    // SettleOutputs refuse it when there is no material.
    std::optional<double> TileMetres;
    std::optional<TImageFormat> Format;
    std::optional<TImageColor> Color;
    std::optional<TCompression> Compression;
    // Needed because the look always has a tile size, so a given one cannot be told from the
    // default by its value. --size and --tile-size conflict only where both were given.
    bool TileSize = false;
    // The look options that only some files follow, as given.
    std::vector<TOptionId> LookGiven;
};

// The help of each map's option: its names, then its help's lines in a
// column of their own.
std::string MapOptionsHelp()
{
    // Option names are padded to this column, and each of the help's later lines is indented to
    // it.
    constexpr std::size_t HelpColumn = 25;
    std::string Text;
    for (const TMapKindInfo &Kind : MapKinds) {
        // Six spaces stand in for the "  -x, " of a short option, so every long name starts in the
        // same place.
        std::string Names = Kind.ShortOption.empty() ? "      " : "  " + std::string(Kind.ShortOption) + ", ";
        Names.append(Kind.Option).append(" FILE");
        // A name that reaches the column still gets one space before its help.
        Names.resize(std::max(HelpColumn, Names.size() + 1), ' ');
        std::string Help = OptionHelp(Kind.Kind);
        // Each newline is followed by HelpColumn spaces. The search resumes after the newline, and
        // the inserted spaces hold no newline, so each one is handled once.
        for (std::size_t At = Help.find('\n'); At != std::string::npos; At = Help.find('\n', At + 1))
            Help.insert(At + 1, HelpColumn, ' ');
        Text += Names + Help + "\n";
    }
    return Text;
}

// " (did you mean --surface-roughness 0.5?)" for a map's file named as a
// number, where a look option that takes one ends in the map's name; else
// nothing.
std::string NumberHint(TMapKind Map, const std::string &File)
{
    // Only a file name that reads wholly as a number gets a hint.
    double Number = 0;
    const auto Read = DoubleFromChars(File.data(), File.data() + File.size(), Number);
    if (Read.ec != std::errc() || Read.ptr != File.data() + File.size())
        return {};
    // For example, a map option named "--roughness" gives "-roughness", which
    // "--surface-roughness" ends in. The first partial look that matches is suggested.
    const std::string Ending = "-" + std::string(OptionOfMap(Map).substr(2));
    for (const auto &Look : PartialLooks)
        if (const std::string_view Name = LongNameOf(Look.first); Name.ends_with(Ending))
            return " (did you mean " + std::string(Name) + " " + File + "?)";
    return {};
}

// Reads one option's value into Request; returns the problem, if any.
std::string ApplyOption(const TOption &Option, std::string_view Value, TRenderRequest &Request, TGiven &Given)
{
    const TOptionId Id = Option.Id;
    TPavementLook &Look = Request.Pavement;
    // Records each partial-look option in the order given, repeats included. SettleOutputs refuses
    // any of them that no output follows.
    if (std::any_of(PartialLooks.begin(), PartialLooks.end(), [Id](const auto &Look) { return Look.first == Id; }))
        Given.LookGiven.push_back(Id);
    switch (Id) {
    case TOptionId::Seed: {
        const TNumber Seed = ReadNumber(Value, 0, UINT32_MAX);
        // The value is stored even when out of range; the returned problem ends parsing.
        Request.Seed = static_cast<std::uint32_t>(Seed.Value);
        return Seed.Problem;
    }
    case TOptionId::Pavement: {
        const TNumber Number = ReadNumber(Value, 1, MaxPavement);
        Request.PavementNumber = static_cast<std::uint32_t>(Number.Value);
        return Number.Problem;
    }
    case TOptionId::Tiles:
    case TOptionId::Size: {
        const bool Tiles = Id == TOptionId::Tiles;
        // "x" or "X" may split the two numbers. With no split the whole value is refused.
        const std::size_t Cross = Value.find_first_of("xX");
        if (Cross == std::string_view::npos)
            return QuotedText(Value) + (Tiles ? " is not of the form COLSxROWS" : " is not of the form WIDTHxHEIGHT");
        const TNumber Across = ReadNumber(Value.substr(0, Cross), 1, MaxImageSide);
        if (!Across.Problem.empty())
            return (Tiles ? "the column count " : "the width ") + Across.Problem;
        const TNumber Down = ReadNumber(Value.substr(Cross + 1), 1, MaxImageSide);
        if (!Down.Problem.empty())
            return (Tiles ? "the row count " : "the height ") + Down.Problem;
        const auto Width = static_cast<int>(Across.Value), Height = static_cast<int>(Down.Value);
        // --size sets the image size, and --tiles the counts of columns and rows. Each replaces an
        // earlier value of the same option.
        if (!Tiles)
            Look.ImageSize = TImageSize{Width, Height};
        else {
            Look.Columns = Width;
            Look.Rows = Height;
        }
        return {};
    }
    case TOptionId::TileSize: {
        const TNumber Size = ReadNumber(Value, 1, MaxImageSide);
        Look.TileSize = static_cast<int>(Size.Value);
        // Marks the option as given so that its conflict with --size can be checked after all
        // options are read.
        Given.TileSize = true;
        return Size.Problem;
    }
    case TOptionId::TileColor: {
        const std::optional<TGraphicsColor> Color = ColorOfHex(Value);
        // PrimaryColor is stored only where the value is refused, and the problem then ends
        // parsing.
        Look.TileColor = Color.value_or(PrimaryColor);
        return Color ? "" : QuotedText(Value) + " is not a colour RRGGBB of six hexadecimal digits";
    }
    case TOptionId::MapFile:
        // A later file for the same map replaces the earlier one.
        Given.Files[MapKindIndex(Option.Map)] = Value;
        return Value.empty() ? "the file name is empty" : "";
    case TOptionId::Material:
        Given.Material = Value;
        if (Value.empty())
            return "the file name is empty";
        // A name that is only an extension, such as ".glb", is refused before its container is
        // looked up.
        if (IsOnlyGltfExtension(Given.Material))
            return QuotedText(Value) + OnlyExtensionText;
        return GltfContainerOfPath(Given.Material) ? ""
                                                   : QuotedText(Value) + " is not a " + NamesListed(GltfContainerExtensions, ", ", " or ") + " file";
    case TOptionId::TileMetres:
        // Emplaced first so ReadReal can write into it. It is present from here on, whether or not
        // the value is good.
        Given.TileMetres.emplace();
        return ReadReal(Value, MinTileMetres, MaxTileMetres, *Given.TileMetres);
    case TOptionId::NormalConvention: {
        const std::optional<TNormalConvention> Convention = ValueNamed(ConventionNames, Value);
        // OpenGl is stored only beside a problem, as with the colour above.
        Look.Normal.Convention = Convention.value_or(TNormalConvention::OpenGl);
        return Convention ? "" : NotNamedText(Value, ConventionNames);
    }
    case TOptionId::Relief:
        return ReadReal(Value, MinRelief, MaxRelief, Look.Normal.Relief);
    case TOptionId::SurfaceRoughness:
        return ReadReal(Value, 0, 1, Look.SurfaceRoughness);
    case TOptionId::Variation:
        return ReadReal(Value, 0, 1, Look.Variation);
    case TOptionId::Format:
        Given.Format = ImageFormatNamed(Value);
        return Given.Format ? "" : NotNamedText(Value, ImageFormatNames);
    case TOptionId::Color:
        Given.Color = ValueNamed(ColorNames, Value);
        return Given.Color ? "" : NotNamedText(Value, ColorNames);
    case TOptionId::Compression:
        Given.Compression = ValueNamed(CompressionNames, Value);
        return Given.Compression ? "" : NotNamedText(Value, CompressionNames);
    case TOptionId::Threads: {
        const TNumber Threads = ReadNumber(Value, 1, MaxThreads);
        Request.Threads = static_cast<int>(Threads.Value);
        return Threads.Problem;
    }
    case TOptionId::Help:
    case TOptionId::Version:
        // ParseArguments returns on options that take no value before it would call ApplyOption,
        // so these cases do nothing.
        break; // they take no value
    }
    return {};
}

// The request's files, once all options are read, each in the format its
// name gives it or --format (the albedo's, or a map's on standard output
// where there is no albedo); returns the problem, if any.
std::string SettleOutputs(TRenderRequest &Request, const TGiven &Given)
{
    // With no material and every file empty, nothing would be written at all.
    if (Given.Material.empty() && std::all_of(Given.Files.begin(), Given.Files.end(), [](const std::string &File) { return File.empty(); }))
        return NoOutputText();
    // Albedo tells whether the file at index 0 is given. It decides below whether --format also
    // applies to a map on standard output.
    const bool Albedo = !Given.Files[0].empty();
    const TCompression Compression = Given.Compression.value_or(TCompression::Default);
    // Outputs are added in the order of MapKinds.
    for (const TMapKindInfo &Kind : MapKinds) {
        const std::string &File = Given.Files[MapKindIndex(Kind.Kind)];
        if (File.empty())
            continue;
        const TMapKind Map = Kind.Kind;
        // Refuses a file that is only an extension: an image one, or the float image format's.
        if (IsOnlyExtension(File) || IsOnlyExtension(File, FloatImageFormatName.Name))
            return std::string(OptionOfMap(Map)) + ": " + QuotedText(File) + OnlyExtensionText;
        // --format decides the albedo's format. A named file's format comes from its extension,
        // with a float image name checked first. On standard output a map takes --format only
        // where there is no albedo, and otherwise its kind's own format. So "--height - --format
        // pgm" with no albedo writes PGM, but beside an albedo the height takes its own format.
        std::optional<TImageFormat> Format;
        if (Map == TMapKind::Albedo && Given.Format)
            Format = Given.Format;
        else if (File != StandardOutput)
            Format = IsFloatImagePath(File) ? FloatImageFormatName.Value : ImageFormatOfPath(File);
        else
            Format = !Albedo && Given.Format ? *Given.Format : Kind.OwnFormat;
        // Only the albedo can take --format, so only its message points to that option.
        if (!Format && Map == TMapKind::Albedo)
            return std::string(OptionOfMap(Map)) + ": cannot tell the format of " + QuotedText(File) + "; name it " + KnownExtensions() +
                ", or give --format";
        if (!Format)
            return std::string(OptionOfMap(Map)) + ": " + QuotedText(File) + " is not " + FormatsOfMap(Map) + NumberHint(Map, File);
        // Each map's colour comes from its kind, its format and the look. --color replaces it for
        // the albedo only.
        TImageColor Color = DefaultColor(Map, *Format, Request.Pavement);
        if (Map == TMapKind::Albedo && Given.Color)
            Color = *Given.Color;
        Request.Outputs.push_back({Map, File, *Format, Color, Compression});
    }
    // The material's albedo is stored as a PNG albedo's given beside it.
    const TRenderOutput *AlbedoOutput = Request.OutputOf(TMapKind::Albedo);
    const bool ColorGiven = Given.Color && (!AlbedoOutput || AlbedoOutput->Format == TImageFormat::Png);
    if (!Given.Material.empty())
        Request.Material = MaterialRequest(Given.Material, Given.TileMetres.value_or(DefaultTileMetres),
            ColorGiven ? *Given.Color : DefaultColor(TMapKind::Albedo, TImageFormat::Png, Request.Pavement), Compression);
    else if (Given.TileMetres)
        return std::string(LongNameOf(TOptionId::TileMetres)) + ": only a " + std::string(MaterialOptionName()) + " file has a real size";
    // Only a PNG is compressed: a compression that no file can follow is
    // refused rather than ignored.
    const std::vector<TRenderOutput> Images = Request.Images();
    const bool AnyPng = std::any_of(Images.begin(), Images.end(), [](const TRenderOutput &Output) { return Output.Format == TImageFormat::Png; });
    // --compression is refused where there is an albedo output and none of Images is a PNG. The
    // message names the albedo's format.
    if (Given.Compression && AlbedoOutput && !AnyPng)
        return "--compression: " + FormatInProse(AlbedoOutput->Format) + " is not compressed";
    // Each partial-look option given that IsLookFollowed finds no output following is refused,
    // with that look's own text.
    for (const auto &[Id, OnlyFollowers] : PartialLooks)
        if (std::find(Given.LookGiven.begin(), Given.LookGiven.end(), Id) != Given.LookGiven.end() && !IsLookFollowed(Id, Request))
            return std::string(LongNameOf(Id)) + ": " + std::string(OnlyFollowers);
    return {};
}

} // namespace

std::string NoOutputText()
{
    return "--output FILE is missing, and no map or --material is given";
}

TParsedArguments ParseArguments(std::span<const std::string_view> Args, const TMachine &Machine)
{
    TRenderRequest Request;
    // The machine's default comes first so that --threads can replace it.
    Request.Threads = DefaultThreads(Machine);
    TGiven Given;

    for (std::size_t Index = 0; Index < Args.size(); ++Index) {
        const std::string_view Arg = Args[Index];
        // The end of the options; no operand may follow.
        if (Arg == "--") {
            // "--" must be last: any argument after it is refused by name.
            if (Index + 1 < Args.size())
                return TUsageError{"unexpected argument " + QuotedText(Args[Index + 1])};
            break;
        }
        // A bare word and a lone "-" are not options here. "-" only means standard output as an
        // option's value.
        if (!Arg.starts_with('-') || Arg == "-")
            return TUsageError{"unexpected argument " + QuotedText(Arg)};
        // "--name=value", "--name value", "-xvalue" or "-x value".
        std::string_view Name = Arg;
        std::optional<std::string_view> Value;
        // "--name=value" splits at the first "=", so "--seed=" gives an empty value. A short
        // option longer than two characters takes the rest: "-j4" is "-j" with "4".
        if (Arg.starts_with("--")) {
            if (const std::size_t Equals = Arg.find('='); Equals != std::string_view::npos) {
                Name = Arg.substr(0, Equals);
                Value = Arg.substr(Equals + 1);
            }
        } else if (Arg.size() > 2) {
            Name = Arg.substr(0, 2);
            Value = Arg.substr(2);
        }

        const std::optional<TOption> Option = FindOption(Name);
        if (!Option)
            return TUsageError{"unknown option " + QuotedText(Name) + OptionHint(Name)};
        // These options take no value and end parsing at once, so no later argument is read, even
        // a bad one. Any such option other than --help is taken as --version.
        if (!Option->TakesValue) {
            if (Value)
                return TUsageError{std::string(Name) + " takes no value"};
            return Option->Id == TOptionId::Help ? TInfoRequest::Help : TInfoRequest::Version;
        }
        if (!Value) {
            if (Index + 1 == Args.size())
                return TUsageError{std::string(Name) + " needs a value"};
            // The next argument is taken as the value even when it starts with '-'. "--seed -1"
            // gives "-1" to ReadNumber, which calls it negative.
            Value = Args[++Index];
        }
        // The problem is prefixed with the name as typed, so "-j" or "--threads" appears as the
        // user wrote it.
        if (std::string Problem = ApplyOption(*Option, *Value, Request, Given); !Problem.empty())
            return TUsageError{std::string(Name) + ": " + Problem};
    }

    // Checked after all options are read, so the order of --size and --tile-size does not matter.
    if (Given.TileSize && Request.Pavement.ImageSize)
        return TUsageError{"--size and --tile-size: give one of them; the size makes the tiles as large as fits"};
    // An empty name is refused where it is given, so empty here means none.
    if (std::string Problem = SettleOutputs(Request, Given); !Problem.empty())
        return TUsageError{Problem};
    // Runs last, on the request with its outputs and material settled.
    if (const std::optional<TRequestProblem> Problem = CheckRequest(Request, Machine))
        return TUsageError{ProblemText(*Problem, Request)};
    return Request;
}

std::string HelpText(const TMachine &Machine)
{
    // A default look supplies the defaults the help prints.
    const TPavementLook Defaults;
    const auto Number = [](auto Value) { return std::to_string(Value); };
    const std::string Tiles = Number(Defaults.Columns) + "x" + Number(Defaults.Rows);
    // Limits and defaults are spliced in from the same constants and tables that the parser checks
    // against.
    return "Usage: paver-render [-o FILE] [--material NAME.glb] [--MAP FILE]... [OPTION]...\n"
           "Renders a random pavement of tiles to PNG, PPM or PGM files: its colours\n"
           "(the albedo), and the height, normal, roughness and occlusion maps of the\n"
           "same pavement, seamless (tileable): each tiles as the pavement does; and\n"
           "all of them as one glTF material.\n"
           "\n"
           "What to write, at least one; '-' is standard output, for one of them:\n" +
           MapOptionsHelp() +
           "      --material NAME.gltf|NAME.glb\n"
           "                         a glTF 2.0 material on a plane of the pavement's\n"
           "                         real size, for glTF 2.0 importers (Blender's and\n"
           "                         Godot 3's tested): NAME_Color.png, NAME_NormalGL.png\n"
           "                         (OpenGL, whatever --normal-convention says) and\n"
           "                         NAME_ORM.png beside a .gltf, or held in a .glb;\n"
           "                         and beside either NAME_Displacement." + std::string(ImageFormatName(MaterialDisplacementFormat())) + ",\n"
           "                         named in the material's extras with its depth in\n"
           "                         metres\n"
           "      --tile-metres M    a tile's side in the material, in metres, " + RangeText(MinTileMetres, MaxTileMetres) + "\n"
           "                         (default: " + DecimalText(DefaultTileMetres) + ")\n"
           "\n"
           "What the pavement looks like:\n"
           "      --seed N           the random seed, 0 to " + Number(UINT32_MAX) + " (default: one from\n"
           "                         the clock, printed on standard error as 'seed: N')\n"
           "      --pavement N       the seed's N-th pavement, 1 to " + Number(MaxPavement) + " (default: 1):\n"
           "                         with " + Tiles + " tiles, what the window seeded so shows\n"
           "                         after N - 1 clicks of its button\n"
           "      --tiles COLSxROWS  the size in tiles (default: " + Tiles + ")\n"
           "      --tile-size N      pixels a side of each tile (default: " + Number(Defaults.TileSize) + "); the same\n"
           "                         seed gives the same pavement at every size, finer\n"
           "                         or coarser\n"
           "      --size WIDTHxHEIGHT\n"
           "                         the image's size in pixels, in place of --tile-size:\n"
           "                         the tiles, still square, fill it, WIDTH / COLS\n"
           "                         pixels each, not always whole, so WIDTH x ROWS must\n"
           "                         equal HEIGHT x COLS; the powers of two that engines\n"
           "                         want fit any square --tiles (2048x2048 of 10x10)\n"
           "      --tile-color RRGGBB\n"
           "                         the colour of the tiles, in hexadecimal, red first\n"
           "                         (default: " + HexOfColor(Defaults.TileColor) + ", mid-grey)\n"
           "      --variation V      how much the tiles differ, " + RangeText(0, 1) + " (default: " + DecimalText(Defaults.Variation) + "):\n"
           "                         each tile brighter or darker by up to V, and its\n"
           "                         surface lower by up to V of its rise\n"
           "      --relief D         the depth of the groove and the joints in the\n"
           "                         normal and occlusion maps and the material, in\n"
           "                         units of the 30-unit tile, " + RangeText(MinRelief, MaxRelief) + "\n"
           "                         (default: " + DecimalText(Defaults.Normal.Relief) + ")\n"
           "      --surface-roughness R\n"
           "                         the roughness of the tiles' surface, " + RangeText(0, 1) + "\n"
           "                         (default: " + DecimalText(Defaults.SurfaceRoughness) + ")\n"
           "      --normal-convention " + ChoicesText(ConventionNames) + "\n"
           "                         which way the normal map's green points: up the\n"
           "                         image (opengl, the default, as Blender, Godot,\n"
           "                         Unity and three.js read it) or down it (directx,\n"
           "                         as Unreal reads it)\n"
           "\n"
           "How the files store it:\n"
           "      --format " + ChoicesText(ImageFormatNames) + "\n"
           "                         the albedo's file format (default: by the extension\n"
           "                         of FILE, ppm on standard output); with no albedo,\n"
           "                         a map's format on standard output\n"
           "      --color " + ChoicesText(ColorNames) + "\n"
           "                         how a PNG albedo stores its samples, not what the\n"
           "                         tiles look like (default: grey, 8 bits a pixel, for\n"
           "                         a grey --tile-color; for any other indexed, 8 bits\n"
           "                         a pixel and a palette of the pavement's colours,\n"
           "                         or rgb where --variation makes more than 256);\n"
           "                         a PPM takes rgb only, a PGM grey only\n"
           "      --compression " + ChoicesText(CompressionNames) + "\n"
           "                         how hard every PNG is compressed, maps too\n"
           "                         (default: default): fast the quickest and the\n"
           "                         largest, best the smallest and by far the\n"
           "                         slowest, as docs/performance.md measures them;\n"
           "                         a PPM or PGM takes none\n"
           "  -j, --threads N        threads that render and compress, 1 to " + Number(MaxThreads) + "\n"
           "                         (default: the cores it may use, here " + Number(DefaultThreads(Machine)) + ")\n"
           "  -h, --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "The same seed and size give the same pixels for any thread count; the\n"
           "files of one run are made in one pass and put in place together.\n"
           "Exit status: " + ExitStatusSummary() + ".\n";
}

// The version line is built under the program's name.
std::string VersionText()
{
    return ProgramVersionText("paver-render");
}
