#include "app/form1.h"

#include "app/bitmapfile.h"
#include "imagefile/imageformatnames.h"
#include "common/ltrace_unit.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmapimage.h"
#include "platform/forms/windowcanvas.h"
#include "platform/runtime/random.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

TForm1 *Form1 = nullptr;

namespace {

// "Images (*.png *.ppm *.pgm)", from the types a saved file may have.
QString ImageFileFilter()
{
    QStringList Patterns;
    for (const TImageFormatName &Known : ImageFormatNames)
        Patterns << QStringLiteral("*.") + QLatin1StringView(Known.Name.data(), Known.Name.size());
    return QStringLiteral("Images (%1)").arg(Patterns.join(QLatin1Char(' ')));
}

} // namespace

TForm1::TForm1()
{
    setupUi(this);
    // uic applies only the size of a top-level form, not its place.
    move(239, 133);

    // The platform's own keys, which a form resource can only spell out.
    CopyMenuItem->setShortcut(QKeySequence::Copy);
    SaveAsMenuItem->setShortcut(QKeySequence::Save);
    connect(CopyMenuItem, &QAction::triggered, this, &TForm1::CopyMenuItemClick);
    connect(SaveAsMenuItem, &QAction::triggered, this, &TForm1::SaveAsMenuItemClick);

    SaveAsDialog = new QFileDialog(this, QStringLiteral("Save As"));
    SaveAsDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveAsDialog->setNameFilter(ImageFileFilter());
    // A name typed without an extension is saved as PNG.
    SaveAsDialog->setDefaultSuffix(QStringLiteral("png"));
}

void TForm1::FormCreate()
{
    Randomize();
    GeneratePavement();
    setVisible(true);
}

void TForm1::Button1Click()
{
    Application->CallHandler([this] { GeneratePavement(); });
}

void TForm1::CopyMenuItemClick()
{
    Application->CallHandler([this] {
        if (PavBmp)
            QGuiApplication::clipboard()->setImage(BitmapImage(*PavBmp).copy());
    });
}

void TForm1::SaveAsMenuItemClick()
{
    Application->CallHandler([this] {
        if (!PavBmp)
            return;
        SaveAsDialog->selectFile(QStringLiteral("pavement.png"));
        if (SaveAsDialog->exec() != QDialog::Accepted)
            return;
        const QFileInfo Chosen(SaveAsDialog->selectedFiles().constFirst());
        // The next Save As opens in this folder, also when it was typed with
        // the name rather than browsed to.
        if (Chosen.absoluteDir().exists())
            SaveAsDialog->setDirectory(Chosen.absoluteDir());
        SaveBitmap(*PavBmp, Chosen.absoluteFilePath().toStdString());
    });
}

void TForm1::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    TWindowCanvas Canvas(Painter);
    Application->CallHandler([this, &Canvas] { FormPaint(Canvas); });
}

void TForm1::FormPaint(TWindowCanvas &Canvas)
{
    M->Mess("on paint", "", "", "", "", "", "", "", "");
    if (!PavBmp)
        return;
    // PavBmp stays the pavement of the native size, which Copy and Save As
    // keep; a denser screen gets the same tiles drawn at its own size.
    const int TileSize = TScreenPavement::TileSizeFor(Canvas.DevicePixelRatio());
    if (TileSize == NativeTileSize)
        Canvas.Draw(0, 0, *PavBmp);
    else
        Canvas.Draw(0, 0, FScreenPavement.Pavement(PavementGrooves(), TileSize), double(TileSize) / NativeTileSize);
}

void TForm1::Invalidate()
{
    update();
}
