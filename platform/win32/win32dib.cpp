/*
 * Copies a TBitmap into the byte layout of a 24-bit bottom-up DIB, along with a header giving its
 * size and format.
 */
#include "platform/win32/win32dib.h"

#include "platform/runtime/bitmap.h"

#include <algorithm>

BITMAPINFOHEADER DibHeader(const TBitmap &Bitmap)
{
    BITMAPINFOHEADER Header{};
    Header.biSize = sizeof Header;
    // A positive height marks the rows as stored bottom-up, which is the order DibRows writes them
    // in.
    Header.biWidth = Bitmap.Width();
    Header.biHeight = Bitmap.Height();
    Header.biPlanes = 1;
    Header.biBitCount = 24;
    Header.biCompression = BI_RGB;
    Header.biSizeImage = static_cast<DWORD>(Bitmap.BytesPerLine() * Bitmap.Height());
    return Header;
}

std::vector<std::uint8_t> DibRows(const TBitmap &Bitmap)
{
    const auto RowBytes = static_cast<std::size_t>(Bitmap.BytesPerLine());
    std::vector<std::uint8_t> Rows(RowBytes * static_cast<std::size_t>(Bitmap.Height()));
    for (int Row = 0; Row < Bitmap.Height(); ++Row) {
        const std::uint8_t *From = Bitmap.ScanLine(Row);
        // Bitmap row 0 becomes the last row in memory: with 4 rows, row 0 goes to row 3 and row 3
        // to row 0.
        std::uint8_t *To = Rows.data() + RowBytes * static_cast<std::size_t>(Bitmap.Height() - 1 - Row);
        for (int Column = 0; Column < Bitmap.Width(); ++Column, From += 3, To += 3) {
            // The first and third bytes of each sample swap places; the padding at each row's end
            // stays zero from the vector's fill.
            To[0] = From[2];
            To[1] = From[1];
            To[2] = From[0];
        }
    }
    return Rows;
}
