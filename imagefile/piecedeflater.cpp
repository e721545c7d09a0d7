#include "imagefile/piecedeflater.h"

#include "imagefile/smallestpiecedeflater.h"
#include "imagefile/zlibpiecedeflater.h"

#ifdef PAVER_USE_ISAL
#include "imagefile/isalpiecedeflater.h"
#endif

// Chosen by measuring the four renders of docs/performance.md (a coloured
// albedo of 256-pixel tiles, indexed; a grey one of 30-pixel tiles; a
// normal map; a height map) side by side with ImageMagick: ISA-L's level 1
// is the fastest. For default, zlib's level 9 with its match chains cut to
// 256 makes files smaller than ImageMagick's (zlib's level 7) in all four
// at a fraction of level 9's time on the grey pavement, whose runs make long
// chains; zlib's "filtered" strategy, as libpng uses it for predicted rows,
// makes the maps and the grey albedo 1 to 4 % smaller, and the indexed one
// 2 % larger. For best, each piece is also compressed with level 9's whole
// search, and the smaller kept: never larger than default.
std::unique_ptr<TPieceDeflater> MakePieceDeflater(TCompression Compression, TRowFiltering Filtering)
{
    const int Strategy = Filtering == TRowFiltering::Predicted ? Z_FILTERED : Z_DEFAULT_STRATEGY;
    constexpr TZlibSearch DefaultSearch{32, 258, 258, 256};
    switch (Compression) {
    case TCompression::Fast:
#ifdef PAVER_USE_ISAL
        return std::make_unique<TIsalPieceDeflater>(1);
#else
        return std::make_unique<TZlibPieceDeflater>(1);
#endif
    case TCompression::Default:
        break;
    case TCompression::Best: {
        std::vector<std::unique_ptr<TPieceDeflater>> Tries;
        Tries.push_back(std::make_unique<TZlibPieceDeflater>(9, DefaultSearch, Strategy));
        Tries.push_back(std::make_unique<TZlibPieceDeflater>(9, std::nullopt, Strategy));
        return std::make_unique<TSmallestPieceDeflater>(std::move(Tries));
    }
    }
    return std::make_unique<TZlibPieceDeflater>(9, DefaultSearch, Strategy);
}
