#include "app/bitmapfile.h"

#include "app/windowfilename.h"

#include "imagefile/imageformatnames.h"
#include "imagefile/outputfile.h"
#include "platform/runtime/bitmap.h"
#include "platform/runtime/quotedtext.h"

#include <stdexcept>
#include <string>

namespace {

// As every pixel of a pavement is: a PNG then stores a third of the bytes,
// as paver-render's does.
bool IsGrey(const TBitmap &Bitmap)
{
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        for (const std::uint8_t *Pixel = Bitmap.ScanLine(Row), *End = Pixel + Bitmap.Width() * 3; Pixel != End; Pixel += 3)
            if (Pixel[0] != Pixel[1] || Pixel[0] != Pixel[2])
                return false;
    return true;
}

} // namespace

void SaveBitmap(const TBitmap &Bitmap, const std::string &Path)
{
    if (const std::optional<std::string> Problem = WindowFileProblem(Path))
        throw std::runtime_error("cannot save " + QuotedText(Path) + ": " + *Problem);
    const std::optional<TImageFormat> Format = ImageFormatOfPath(Path);

    TOutputFile Output(Path);
    const auto Encoder =
        StartImage(*Format, Output, Bitmap.Width(), Bitmap.Height(), {.Color = IsGrey(Bitmap) ? TImageColor::Grey : TImageColor::Rgb});
    // The encoder takes rows without the bitmap's padding.
    const auto RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 3;
    for (int Row = 0; Row < Bitmap.Height(); ++Row)
        Encoder->WriteRows({Bitmap.ScanLine(Row), RowBytes});
    Encoder->Finish();
    Output.Commit();
}
