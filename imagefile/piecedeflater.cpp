#include "imagefile/piecedeflater.h"

#include "imagefile/zlibpiecedeflater.h"

#ifdef PAVER_USE_ISAL
#include "imagefile/isalpiecedeflater.h"
#endif

// Chosen by measuring a large pavement's Up-filtered grey rows in pieces on
// two threads (see docs/performance.md): ISA-L's level 1 compresses them
// over three times as fast as zlib's level 3, to a tenth more bytes; zlib's
// level 4 is as fast as its level 3 here, and 3 % smaller. For best, zlib's
// level 7 searching twice as far (512 matches, each up to the longest) makes
// 2.5 % fewer bytes than level 7 in 1.5 times its time: fewer bytes than
// ImageMagick's defaults for less processor time. Level 8 would make 2 %
// fewer again, at 1.7 times the time.
std::unique_ptr<TPieceDeflater> MakePieceDeflater(TCompression Compression)
{
    switch (Compression) {
    case TCompression::Fast:
#ifdef PAVER_USE_ISAL
        return std::make_unique<TIsalPieceDeflater>(1);
#else
        return std::make_unique<TZlibPieceDeflater>(1);
#endif
    case TCompression::Default:
        break;
    case TCompression::Best:
        return std::make_unique<TZlibPieceDeflater>(7, TZlibSearch{8, 32, 258, 512});
    }
    return std::make_unique<TZlibPieceDeflater>(4);
}
