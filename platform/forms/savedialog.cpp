/*
 * Shows the widget set's save dialog with the given name proposed, and keeps the chosen file's
 * folder for later calls.
 */
#include "platform/forms/savedialog.h"

#include "platform/forms/application.h"
#include "platform/runtime/utf8path.h"

std::string TSaveDialog::Execute(TForm &Owner, const std::string &FileName)
{
    FOptions.FileName = FileName;
    const std::optional<std::string> Chosen = Application->WidgetSet().ExecuteSaveDialog(Owner, FOptions);
    // A cancel leaves InitialDir as it was.
    if (!Chosen)
        return {};
    FOptions.InitialDir = Utf8Name(Utf8Path(*Chosen).parent_path());
    return *Chosen;
}
