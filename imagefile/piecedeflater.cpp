#include "imagefile/piecedeflater.h"

#include "imagefile/isalpiecedeflater.h"
#include "imagefile/zlibpiecedeflater.h"

// Chosen by measuring a large pavement's Up-filtered grey rows (see
// docs/performance.md): ISA-L's level 1 compresses them about four times as
// fast as zlib's level 3, to a tenth more bytes; zlib's level 4 is as fast as
// its level 3 here and smaller; level 8 makes a fifth fewer bytes than 4 at
// over ten times the time, and 9 only 1.5 % fewer again at nearly twice that.
std::unique_ptr<TPieceDeflater> MakePieceDeflater(TCompression Compression)
{
    switch (Compression) {
    case TCompression::Fast:
        return std::make_unique<TIsalPieceDeflater>(1);
    case TCompression::Default:
        break;
    case TCompression::Best:
        return std::make_unique<TZlibPieceDeflater>(8);
    }
    return std::make_unique<TZlibPieceDeflater>(4);
}
