#pragma once

#include "app/queuedcalls.h"
#include "render/renderrequest.h"
#include "render/timeleft.h"
#include "tiles/tilegrid.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

class TForm;
class TProgressDialog;

// How an export ended.
enum class TExportOutcome { Written, Cancelled, Failed };

// The progress dialog's words: "Exporting a.png, a-height.png…", and the
// time left below once there is an estimate.
std::string ExportProgressText(const std::string &Names, std::optional<std::chrono::seconds> Left);

// Renders the files of a pavement on a thread of its own, with a progress
// dialog over the window that can cancel it; the window keeps painting
// meanwhile. Ending the export early, by the dialog or by destroying it,
// leaves no file.
class TPavementExport {
public:
    // Once the render has ended, on the window thread; Failure names the
    // file and the reason. The export's owner may destroy it from there.
    using TFinished = std::function<void(TExportOutcome Outcome, const std::string &Failure)>;

    // Starts at once to render Grid's tiles into Request's files; Now is the
    // clock of the time left.
    TPavementExport(TRenderRequest Request, TTileGrid Grid, TForm &Window, TFinished Finished, TTimeLeft::TNow Now = TTimeLeft::TClock::now);
    TPavementExport(const TPavementExport &) = delete;
    TPavementExport &operator=(const TPavementExport &) = delete;
    // Cancels the render, if it still runs, and waits for it to end.
    ~TPavementExport();

private:
    void Render(const TRenderRequest &Request, const TTileGrid &Grid);
    void ShowProgress(std::int64_t Done, std::int64_t Total);
    void End(TExportOutcome Outcome, const std::string &Failure);

    std::unique_ptr<TProgressDialog> FProgress;
    std::string FNames;
    TTimeLeft FTimeLeft;
    TFinished FFinished;
    // While the progress dialog's bar moves.
    bool FMovingBar = false;
    // Asked by Cancel or by the export's end; the render stops within a
    // fraction of a second, whatever its size.
    std::stop_source FCancel;
    TQueuedCalls FCalls;
    std::thread FRender;
};
