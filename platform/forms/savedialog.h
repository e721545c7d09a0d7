#pragma once

#include <string>
#include <vector>

class TForm;

// What a save-file dialog asks: its title; the filter's name and patterns
// ("Images", {"*.png", "*.ppm"}); the extension added to a name typed
// without one; the folder and name it opens with; whether it asks before a
// file is replaced.
struct TSaveDialogOptions {
    std::string Title;
    std::string FilterName;
    std::vector<std::string> FilterPatterns;
    std::string DefaultExt;
    std::string InitialDir;
    std::string FileName;
    bool ConfirmOverwrite = true;
};

// A save-file dialog kept for the session: it opens in the folder last
// chosen in it, or last told.
class TSaveDialog {
public:
    explicit TSaveDialog(TSaveDialogOptions Options) : FOptions(std::move(Options)) {}

    // Opens the dialog with FileName proposed in the folder; the whole path
    // chosen, or empty when cancelled. The folder chosen is kept.
    std::string Execute(TForm &Owner, const std::string &FileName);

    const std::string &InitialDir() const { return FOptions.InitialDir; }
    void SetInitialDir(std::string Folder) { FOptions.InitialDir = std::move(Folder); }
    const TSaveDialogOptions &Options() const { return FOptions; }

private:
    TSaveDialogOptions FOptions;
};
