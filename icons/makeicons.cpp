// Draws Paver's application icon with its own tile code: a pavement of 2 x 2
// tiles, its greys stretched so that the grooves still show at 16 pixels,
// scaled smoothly to each icon size. Writes paver-N.png for every size
// and paver.ico holding them all.
//
// Usage: paver-makeicons OUTPUT_DIR SIZE...   (sizes 1 to 256 pixels)

#include "platform/runtime/bitmap.h"
#include "tiles/groove.h"
#include "tiles/tileengine.h"
#include "tiles/tilepainter.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Grooves chosen to look like a stretch of paving rather than a pattern.
constexpr TGroove IconGrooves[2][2] = {
    {{TopSide, 6, RightSide, 23}, {LeftSide, 9, BottomSide, 24}},
    {{TopSide, 21, LeftSide, 4}, {BottomSide, 13, RightSide, 5}},
};

// Spreads the narrow range of a tile's greys (128 to 180) over most of 0..255.
void StretchContrast(TBitmap &Bitmap)
{
    std::array<std::uint8_t, 256> Stretched{};
    for (int Level = 0; Level < 256; ++Level)
        Stretched[Level] = static_cast<std::uint8_t>(std::clamp((Level - 125) * 3 + 60, 0, 255));
    for (int Row = 0; Row < Bitmap.Height(); ++Row) {
        std::uint8_t *Line = Bitmap.ScanLine(Row);
        std::transform(Line, Line + Bitmap.Width() * 3, Line, [&](std::uint8_t Level) { return Stretched[Level]; });
    }
}

QImage DrawIconPavement()
{
    TTileEngine Engine(NativeTileSize);
    TBitmap Pavement;
    Pavement.SetPixelFormat(TPixelFormat::pf24bit);
    Pavement.SetWidth(2 * NativeTileSize);
    Pavement.SetHeight(2 * NativeTileSize);
    for (int I = 0; I < 2; ++I)
        for (int J = 0; J < 2; ++J)
            Engine.WriteTiles({&IconGrooves[I][J], 1}, Pavement.ScanLine(J * NativeTileSize) + I * NativeTileSize * 3, Pavement.BytesPerLine());
    StretchContrast(Pavement);
    return QImage(Pavement.ScanLine(0), Pavement.Width(), Pavement.Height(), Pavement.BytesPerLine(),
        QImage::Format_RGB888)
        .copy();
}

QByteArray EncodePng(const QImage &Image)
{
    QByteArray Png;
    QDataStream Sink(&Png, QIODevice::WriteOnly);
    Image.save(Sink.device(), "PNG");
    return Png;
}

// An ICO file whose entries are PNG images, as Windows reads since Vista.
QByteArray EncodeIco(const QList<QByteArray> &Pngs, const QList<int> &Sizes)
{
    QByteArray Ico;
    QDataStream Out(&Ico, QIODevice::WriteOnly);
    Out.setByteOrder(QDataStream::LittleEndian);
    Out << quint16(0) << quint16(1) << quint16(Pngs.size());
    quint32 Offset = 6 + 16 * Pngs.size();
    for (qsizetype I = 0; I < Pngs.size(); ++I) {
        const quint8 Side = Sizes[I] >= 256 ? 0 : quint8(Sizes[I]); // 0 stands for 256
        Out << Side << Side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(Pngs[I].size()) << Offset;
        Offset += Pngs[I].size();
    }
    for (const QByteArray &Png : Pngs)
        Out.writeRawData(Png.constData(), int(Png.size()));
    return Ico;
}

bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size() && File.flush())
        return true;
    std::fprintf(stderr, "paver-makeicons: cannot write %s: %s\n", qPrintable(Path), qPrintable(File.errorString()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QList<int> Sizes;
    for (int Argument = 2; Argument < argc; ++Argument) {
        bool IsNumber = false;
        const int Size = QString::fromLocal8Bit(argv[Argument]).toInt(&IsNumber);
        if (!IsNumber || Size < 1 || Size > 256) {
            std::fprintf(stderr, "paver-makeicons: '%s' is not an icon size from 1 to 256\n", argv[Argument]);
            return 2;
        }
        Sizes << Size;
    }
    if (Sizes.isEmpty()) {
        std::fprintf(stderr, "usage: paver-makeicons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QString OutputDir = QString::fromLocal8Bit(argv[1]);
    const QImage Pavement = DrawIconPavement();
    QList<QByteArray> Pngs;
    for (int Size : Sizes) {
        const QByteArray Png = EncodePng(Pavement.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        if (!WriteFile(QStringLiteral("%1/paver-%2.png").arg(OutputDir).arg(Size), Png))
            return 1;
        Pngs << Png;
    }
    return WriteFile(OutputDir + QStringLiteral("/paver.ico"), EncodeIco(Pngs, Sizes)) ? 0 : 1;
}
