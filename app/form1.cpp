#include "app/form1.h"

#include "app/bitmapfile.h"
#include "app/defaultfilename.h"
#include "app/exportdialog.h"
#include "app/form1description.h"
#include "app/imagefiledialog.h"
#include "app/pavementexport.h"
#include "common/ltrace_unit.h"
#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/menuitem.h"
#include "platform/forms/windowcanvas.h"
#include "platform/runtime/random.h"
#include "platform/runtime/utf8path.h"

#include <filesystem>
#include <system_error>

TForm1 *Form1 = nullptr;

TForm1::TForm1()
    : TForm(Form1Description), Button1(&Control<TButton>("Button1")), CopyMenuItem(&MenuItem("CopyMenuItem")),
      SaveAsMenuItem(&MenuItem("SaveAsMenuItem")), ExportMenuItem(&MenuItem("ExportMenuItem")),
      SaveAsDialog(ImageFileDialogOptions("Save As")), ExportDialog(std::make_unique<TExportDialog>())
{
}

// The export, if one runs, ends before the window it belongs to.
TForm1::~TForm1() = default;

std::function<void()> TForm1::Handler(std::string_view Name)
{
    if (Name == "Button1Click")
        return [this] { Button1Click(); };
    if (Name == "CopyMenuItemClick")
        return [this] { CopyMenuItemClick(); };
    if (Name == "SaveAsMenuItemClick")
        return [this] { SaveAsMenuItemClick(); };
    if (Name == "ExportMenuItemClick")
        return [this] { ExportMenuItemClick(); };
    return TForm::Handler(Name);
}

void TForm1::FormCreate()
{
    Randomize();
    FSeed = RandSeed();
    GeneratePavement();
    SetVisible(true);
}

void TForm1::Button1Click()
{
    // An export renders the tiles shown; they stay until it ends.
    if (Exporting())
        return;
    GeneratePavement();
}

void TForm1::CopyMenuItemClick()
{
    if (PavBmp)
        Application->WidgetSet().CopyImageToClipboard(*PavBmp);
}

void TForm1::SaveAsMenuItemClick()
{
    if (!PavBmp)
        return;
    const std::string Chosen = SaveAsDialog.Execute(*this, std::string(DefaultFileName));
    if (Chosen.empty())
        return;
    SaveBitmap(*PavBmp, Chosen);
}

void TForm1::ExportMenuItemClick()
{
    if (!PavBmp || Exporting())
        return;
    // Where nothing was chosen yet, the folder the program started in, as a
    // file dialog opens in.
    std::error_code Failed;
    const std::string Folder = SaveAsDialog.InitialDir().empty() ? Utf8Name(std::filesystem::current_path(Failed)) : SaveAsDialog.InitialDir();
    ExportDialog->ProposeIn(Folder);
    ExportDialog->ShowPavement(PavementGrooves(), FSeed, PavementsDrawn());
    if (ExportDialog->ShowModal() != TModalResult::Ok || !ExportDialog->Request())
        return;
    RememberFolder(ExportDialog->Choices().FileName);
    FExport = std::make_unique<TPavementExport>(*ExportDialog->Request(), PavementGrooves(), *this,
        [this](TExportOutcome Outcome, const std::string &Failure) { ExportFinished(Outcome, Failure); });
    Button1->SetEnabled(false);
    ExportMenuItem->SetEnabled(false);
}

void TForm1::ExportFinished(TExportOutcome Outcome, std::string Failure)
{
    // Failure is a copy: the export goes here, and whatever it held with it.
    FExport.reset();
    Button1->SetEnabled(true);
    ExportMenuItem->SetEnabled(true);
    if (Outcome == TExportOutcome::Failed)
        Application->ShowException(Failure);
}

void TForm1::RememberFolder(const std::string &File)
{
    // Also when it was typed with the name rather than browsed to.
    std::error_code Failed;
    const std::filesystem::path Folder = std::filesystem::absolute(Utf8Path(File), Failed).parent_path();
    if (!Failed && std::filesystem::is_directory(Folder, Failed))
        SaveAsDialog.SetInitialDir(Utf8Name(Folder));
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
        Canvas.Draw(0.0, 0.0, FScreenPavement.Pavement(PavementGrooves(), TileSize), double(TileSize) / NativeTileSize);
}
