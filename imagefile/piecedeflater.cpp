#include "imagefile/piecedeflater.h"

#include "imagefile/smallestpiecedeflater.h"
#include "imagefile/zlibpiecedeflater.h"

#ifdef PAVER_USE_ISAL
#include "imagefile/isalpiecedeflater.h"
#endif
#ifdef PAVER_USE_LIBDEFLATE
#include "imagefile/libdeflatepiecedeflater.h"
#endif

// Chosen by measuring the four renders of docs/performance.md (a coloured
// albedo of 256-pixel tiles, indexed; a grey one of 30-pixel tiles; a
// normal map; a 16-bit height map) side by side with ImageMagick, whose
// files are zlib's level 7 with libpng's choice of filter.
//
// Fast: libdeflate's level 1, in pieces of 1 MiB: the normal map 1,356,083
// bytes and the grey albedo 8,273,409, where ISA-L's level 1 in pieces of
// 128 KiB made 1,634,004 and 9,274,463 (of the rows of five filters).
// Without libdeflate, ISA-L's level 1, the fastest. Default: libdeflate's level 7, 1 to
// 6 % smaller than ImageMagick's files, in two fifths of the processor time
// that zlib's level 9 with chains of 256 took for as many bytes on the grey
// albedo (level 6 left the normal map 3 % larger than ImageMagick's). Best:
// libdeflate's level 12, whose near-optimal parse makes files 10 to 15 %
// smaller than ImageMagick's, 7 to 13 % smaller than zlib's best. Fast's
// and default's pieces of a megabyte lose under 1 % to the matches that
// cannot cross a cut; best's small pieces reach back into the bytes before
// them (see PieceBytes).
//
// Without libdeflate, zlib: for default its level 9 with the match chains
// cut to 256, smaller than ImageMagick's but for a fraction of level 9's
// time on the grey albedo, whose runs make long chains; for best level 9's
// whole search tried as well, the smaller piece kept. zlib's "filtered"
// strategy, as libpng uses it for predicted rows, makes the maps and the
// grey albedo 1 to 4 % smaller, and the indexed one 2 % larger.
std::unique_ptr<TPieceDeflater> MakePieceDeflater(TCompression Compression, TRowFiltering Filtering)
{
    switch (Compression) {
    case TCompression::Fast:
#if defined(PAVER_USE_LIBDEFLATE)
        return std::make_unique<TLibdeflatePieceDeflater>(1);
#elif defined(PAVER_USE_ISAL)
        return std::make_unique<TIsalPieceDeflater>(1);
#else
        return std::make_unique<TZlibPieceDeflater>(1);
#endif
    case TCompression::Default:
    case TCompression::Best:
        break;
    }
#ifdef PAVER_USE_LIBDEFLATE
    (void)Filtering;
    if (Compression == TCompression::Best)
        return std::make_unique<TLibdeflatePieceDeflater>(12, TLibdeflatePieceDeflater::TDictionaryUse::ReachedInto);
    return std::make_unique<TLibdeflatePieceDeflater>(7);
#else
    const int Strategy = Filtering == TRowFiltering::Unfiltered ? Z_DEFAULT_STRATEGY : Z_FILTERED;
    constexpr TZlibSearch DefaultSearch{32, 258, 258, 256};
    if (Compression == TCompression::Default)
        return std::make_unique<TZlibPieceDeflater>(9, DefaultSearch, Strategy);
    std::vector<std::unique_ptr<TPieceDeflater>> Tries;
    Tries.push_back(std::make_unique<TZlibPieceDeflater>(9, DefaultSearch, Strategy));
    Tries.push_back(std::make_unique<TZlibPieceDeflater>(9, std::nullopt, Strategy));
    return std::make_unique<TSmallestPieceDeflater>(std::move(Tries));
#endif
}

// Measured on the same renders. Palette indices are no quantities to
// predict, but for the near-optimal parse of best, which makes Sub's
// differences of neighbouring shades (the palette lists them side by side)
// 0.8 % smaller than the indices; at level 7 they are 20 % larger. 16-bit
// heights take the row's filter as the others do: Up or Sub (2,808,213
// bytes at level 7), not Sub alone (2,849,024).
TRowFiltering RowFiltering(TImageColor Color, TCompression Compression)
{
    switch (Color) {
    case TImageColor::Indexed:
#ifdef PAVER_USE_LIBDEFLATE
        if (Compression == TCompression::Best)
            return TRowFiltering::Sub;
#endif
        return TRowFiltering::Unfiltered;
    case TImageColor::Grey16:
    case TImageColor::Grey:
    case TImageColor::Rgb:
    case TImageColor::Float32:
        break;
    }
    (void)Compression;
    return TRowFiltering::Adaptive;
}

// The same with zlib or libdeflate, so that a build's memory needs do not
// depend on which it has. libdeflate takes no dictionary, so default's and
// fast's pieces must be large. Best's are small enough that one piece
// takes well under 0.2 s to compress (about 0.1 s for the slowest data, the
// indexed albedo's, on the 8-core machine under load), so that a cancelled
// render stops soon: they reach into the 32 KiB before them, so they lose
// few bytes to their cuts (the indexed albedo 0.7 %, the normal map 1.3 %
// more than in pieces of 4 MiB, where pieces of 128 KiB without the bytes
// before them made the albedo 11 % larger).
std::size_t PieceBytes(TCompression Compression)
{
    return Compression == TCompression::Best ? 128 * 1024 : 1024 * 1024;
}

// The largest of the libraries': zlib's window, hash chains and heads at
// memLevel 9 take 384 KiB, twice for best's two tries and the output of the
// second; ISA-L's level 1 buffer and stream 356 KiB; libdeflate's as
// TLibdeflatePieceDeflater says, and at best the piece after its dictionary
// twice over, once as the literals and matches of its parse (4 bytes each).
std::uint64_t PieceDeflaterBytes(TCompression Compression)
{
    constexpr std::uint64_t MiB = 1024 * 1024;
    return Compression == TCompression::Best ? 10 * MiB : MiB;
}
