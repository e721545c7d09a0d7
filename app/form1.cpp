#include "app/form1.h"

#include "app/bitmapfile.h"
#include "app/defaultfilename.h"
#include "app/exportdialog.h"
#include "app/form1description.h"
#include "app/imagefiledialog.h"
#include "app/pavementexport.h"
#include "common/ltrace_unit.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmapimage.h"
#include "platform/forms/windowcanvas.h"
#include "platform/qt/qtformbuilder.h"
#include "platform/runtime/random.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    BuildQtForm(*this, Form1Description, [this](std::string_view Name) -> std::function<void()> {
        if (Name == "Button1Click")
            return [this] { Button1Click(); };
        if (Name == "CopyMenuItemClick")
            return [this] { CopyMenuItemClick(); };
        if (Name == "SaveAsMenuItemClick")
            return [this] { SaveAsMenuItemClick(); };
        if (Name == "ExportMenuItemClick")
            return [this] { ExportMenuItemClick(); };
        return {};
    });
    Button1 = findChild<QPushButton *>("Button1");
    CopyMenuItem = findChild<QAction *>("CopyMenuItem");
    SaveAsMenuItem = findChild<QAction *>("SaveAsMenuItem");
    ExportMenuItem = findChild<QAction *>("ExportMenuItem");

    SaveAsDialog = NewImageFileDialog(this, QStringLiteral("Save As"));
    ExportDialog = new TExportDialog(this);
}

void TForm1::FormCreate()
{
    Randomize();
    FSeed = RandSeed();
    GeneratePavement();
    setVisible(true);
}

void TForm1::Button1Click()
{
    // An export renders the tiles shown; they stay until it ends.
    if (Exporting())
        return;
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
        SaveAsDialog->selectFile(QString::fromUtf8(DefaultFileName.data(), static_cast<qsizetype>(DefaultFileName.size())));
        if (SaveAsDialog->exec() != QDialog::Accepted)
            return;
        const QFileInfo Chosen(SaveAsDialog->selectedFiles().constFirst());
        RememberFolder(Chosen);
        SaveBitmap(*PavBmp, Chosen.absoluteFilePath().toStdString());
    });
}

void TForm1::ExportMenuItemClick()
{
    Application->CallHandler([this] {
        if (!PavBmp || Exporting())
            return;
        ExportDialog->ProposeIn(SaveAsDialog->directory());
        ExportDialog->ShowPavement(PavementGrooves(), FSeed, PavementsDrawn());
        if (ExportDialog->exec() != QDialog::Accepted || !ExportDialog->Request())
            return;
        RememberFolder(QFileInfo(QString::fromStdString(ExportDialog->Choices().FileName)));
        FExport = new TPavementExport(*ExportDialog->Request(), PavementGrooves(), this);
        connect(FExport, &TPavementExport::Finished, this, &TForm1::ExportFinished);
        Button1->setEnabled(false);
        ExportMenuItem->setEnabled(false);
    });
}

void TForm1::ExportFinished(TExportOutcome Outcome, const QString &Failure)
{
    // Not deleted here: it is still sending this signal.
    FExport->deleteLater();
    FExport = nullptr;
    Button1->setEnabled(true);
    ExportMenuItem->setEnabled(true);
    if (Outcome == TExportOutcome::Failed)
        Application->ShowException(Failure);
}

void TForm1::RememberFolder(const QFileInfo &Chosen)
{
    // Also when it was typed with the name rather than browsed to.
    if (Chosen.absoluteDir().exists())
        SaveAsDialog->setDirectory(Chosen.absoluteDir());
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
