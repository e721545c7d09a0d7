#include "app/paverprogram.h"

#include "app/form1.h"
#include "common/ltrace_unit.h"
#include "platform/forms/application.h"

#include <QDir>
#include <QIcon>

namespace {

// Every size drawn at build time.
QIcon PaverIcon()
{
    QIcon Icon;
    for (const QFileInfo &File : QDir(QStringLiteral(":/icons")).entryInfoList())
        Icon.addFile(File.filePath());
    return Icon;
}

} // namespace

int RunPaverProgram()
{
    QApplication::setWindowIcon(PaverIcon());
    // So that the desktop finds the entry, and with it the name and icon, of
    // the windows: Wayland's app id.
    QGuiApplication::setDesktopFileName(QStringLiteral(PAVER_APP_ID));
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    Application->CreateForm(Form1);
    return Application->Run();
}
