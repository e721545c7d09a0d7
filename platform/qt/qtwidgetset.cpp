#include "platform/qt/qtwidgetset.h"

#include "platform/forms/form.h"
#include "platform/forms/savedialog.h"
#include "platform/qt/bitmapimage.h"
#include "platform/qt/qtformpeer.h"
#include "platform/qt/qtprogressdialog.h"
#include "platform/qt/qttext.h"
#include "platform/qt/qttimer.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>

namespace {

// Qt receives a fixed argument list: the program reads no command line.
int QtArgumentCount = 1;
char QtProgramName[] = "paver";
char *QtArguments[] = {QtProgramName, nullptr};

QWidget &WindowOf(TForm &Form)
{
    return static_cast<TQtFormPeer &>(Form.Peer()).Window();
}

// Every size drawn at build time.
QIcon IconFrom(const QString &Folder)
{
    QIcon Icon;
    for (const QFileInfo &File : QDir(Folder).entryInfoList(QDir::Files))
        Icon.addFile(File.filePath());
    return Icon;
}

} // namespace

TQtWidgetSet::TQtWidgetSet(std::string_view DesktopFileName, std::string_view IconFolder)
    : FApplication(QtArgumentCount, QtArguments)
{
    // Only the end of the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(IconFrom(QtText(IconFolder)));
    // So that the desktop finds the entry, and with it the name and icon, of
    // the windows: Wayland's app id.
    QGuiApplication::setDesktopFileName(QtText(DesktopFileName));
}

std::unique_ptr<TFormPeer> TQtWidgetSet::NewForm(TForm &Form, const TFormDescription &Description)
{
    return std::make_unique<TQtFormPeer>(Form, Description);
}

int TQtWidgetSet::Run()
{
    return QApplication::exec();
}

void TQtWidgetSet::Terminate()
{
    // Not quit(): that asks every window to close, which is the forms' to
    // decide.
    QCoreApplication::exit(0);
}

void TQtWidgetSet::Post(std::function<void()> Work)
{
    // Queued events are delivered by any event loop, a modal one's too.
    QMetaObject::invokeMethod(&FPosted, std::move(Work), Qt::QueuedConnection);
}

bool TQtWidgetSet::MessageBox(TForm *Owner, TMessageKind Kind, std::string_view Text)
{
    QWidget *Parent = Owner ? &WindowOf(*Owner) : QApplication::activeWindow();
    const QString Title = QApplication::applicationName();
    switch (Kind) {
    case TMessageKind::Error:
        QMessageBox::critical(Parent, Title, QtText(Text));
        return false;
    case TMessageKind::Question:
        return QMessageBox::question(Parent, Title, QtText(Text)) == QMessageBox::Yes;
    }
    return false;
}

std::optional<std::string> TQtWidgetSet::ExecuteSaveDialog(TForm &Owner, const TSaveDialogOptions &Options)
{
    QFileDialog Dialog(&WindowOf(Owner), QtText(Options.Title));
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList Patterns;
    for (const std::string &Pattern : Options.FilterPatterns)
        Patterns << QtText(Pattern);
    Dialog.setNameFilter(QtText(Options.FilterName) + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QStringLiteral(")"));
    Dialog.setDefaultSuffix(QtText(Options.DefaultExt));
    if (!Options.InitialDir.empty())
        Dialog.setDirectory(QtText(Options.InitialDir));
    if (!Options.ConfirmOverwrite)
        Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.selectFile(QtText(Options.FileName));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Utf8Text(QFileInfo(Dialog.selectedFiles().constFirst()).absoluteFilePath());
}

std::optional<TGraphicsColor> TQtWidgetSet::ExecuteColorDialog(TForm &Owner, std::string_view Title, TGraphicsColor Initial)
{
    QColorDialog Dialog(QColor(Red(Initial), Green(Initial), Blue(Initial)), &WindowOf(Owner));
    Dialog.setWindowTitle(QtText(Title));
    if (Dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor Chosen = Dialog.selectedColor();
    return RGBToColor(static_cast<std::uint8_t>(Chosen.red()), static_cast<std::uint8_t>(Chosen.green()),
        static_cast<std::uint8_t>(Chosen.blue()));
}

void TQtWidgetSet::CopyImageToClipboard(const TBitmap &Bitmap)
{
    // A copy: the clipboard keeps it beyond the bitmap.
    QGuiApplication::clipboard()->setImage(BitmapImage(Bitmap).copy());
}

void TQtWidgetSet::CopyTextToClipboard(std::string_view Text)
{
    QGuiApplication::clipboard()->setText(QtText(Text));
}

std::unique_ptr<TProgressDialog> TQtWidgetSet::NewProgressDialog(TForm &Owner)
{
    return std::make_unique<TQtProgressDialog>(WindowOf(Owner));
}

std::unique_ptr<TTimer> TQtWidgetSet::NewTimer()
{
    return std::make_unique<TQtTimer>();
}
