#pragma once

#include "render/machine.h"
#include "render/rendermemory.h"
#include "render/renderrequest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Why a request cannot be rendered. Each program words it in its own terms:
// paver-render by its options, the window by its dialog's labels.
enum class TRequestRule {
    NoOutput,                // no file is asked for
    SameFile,                // Output and OtherOutput name one file
    FormatCannotHoldMap,     // Output's format cannot hold its map
    TileColorNotGrey,        // Output is a PGM albedo, and the tiles are not grey
    GreyOfColouredTiles,     // Output stores the albedo's pixels as grey, and the tiles are not grey
    ColorNotStored,          // Output's format cannot store its rows as asked (a PPM grey, a PGM RGB)
    TooManyColours,          // Output is indexed, and the pavement has more colours than a palette holds
    ImageTooLarge,           // the image's sides exceed MaxImageSide
    SizeNotFittingTiles,     // the image's size is not that of its tiles, square (FitsTiles)
    MaterialNotAFile,        // the material is a device or a pipe, and would leave its images beside it as files
    DisplacementShared,      // the material of the other container beside it, OtherFile, has the same displacement
    GlbTooLarge,             // the images that the material's .glb holds take more than its 32-bit length, however well compressed
    NotEnoughMemory,         // Need exceeds Available
    PavementTooFar,          // reaching the pavement would skip more than MaxSkippedTiles (LargestPavement)
};

struct TRequestProblem {
    TRequestRule Rule;
    // Indices into the request's Images(), where the rule names them, and
    // for SameFile one past them for the material file; OtherOutput is the
    // earlier of two.
    std::size_t Output = 0;
    std::size_t OtherOutput = 0;
    TMemoryNeed Need{};
    std::uint64_t Available = 0;
    std::size_t Colours = 0; // TooManyColours
    std::uint64_t LeastBytes = 0; // GlbTooLarge: what the .glb would take at least
    std::string OtherFile{};      // DisplacementShared: the other material
};

// The tiles a render drops to reach its pavement: those of the
// PavementNumber - 1 pavements before it. Each word of the generator that
// they take is read, as no jump ahead can know how many words a pavement
// takes; so the skip is bounded, to a few seconds' work.
std::uint64_t SkippedTiles(const TRenderRequest &Request);
inline constexpr std::uint64_t MaxSkippedTiles = std::uint64_t{1} << 30;
// The last pavement of a seed within that bound for Look's tiles.
std::uint32_t LargestPavement(const TPavementLook &Look);

// The first problem of Request, checked before anything is written, or none.
// Two outputs are the same file however they are named (DestinationIdentity);
// the null device may take any number.
// The fewest bytes that a .glb holding Request's material images can take,
// however well deflate compresses them.
std::uint64_t LeastGlbBytes(const TRenderRequest &Request);

// The most that a .glb holds: its lengths are 32-bit.
inline constexpr std::uint64_t MaxGlbBytes = 0xFFFFFFFF;

std::optional<TRequestProblem> CheckRequest(const TRenderRequest &Request, const TMachine &Machine);
