#include "app/pavementexport.h"

#include "app/exportview.h"
#include "platform/forms/application.h"
#include "platform/forms/progressdialog.h"
#include "render/renderpavement.h"

#include <new>
#include <stdexcept>

namespace {

// The bar's steps: a render's bands may outnumber what an int counts.
constexpr int ProgressSteps = 1000;
constexpr int ProgressDelayMs = 500;

std::string ExportedNames(const TRenderRequest &Request)
{
    std::string Names;
    for (const TRenderOutput &Output : Request.Outputs)
        Names.append(Names.empty() ? "" : ", ").append(ShownFileName(Output.Destination));
    return Names;
}

} // namespace

std::string ExportProgressText(const std::string &Names, std::optional<std::chrono::seconds> Left)
{
    std::string Text = "Exporting " + Names + "…";
    return Left ? Text.append("\n").append(TimeLeftText(*Left)) : Text;
}

TPavementExport::TPavementExport(TRenderRequest Request, TTileGrid Grid, TForm &Window, TFinished Finished, TTimeLeft::TNow Now)
    : FProgress(Application->WidgetSet().NewProgressDialog(Window)), FNames(ExportedNames(Request)), FTimeLeft(std::move(Now)),
      FFinished(std::move(Finished))
{
    FProgress->OnCancel = [this] { FCancel.request_stop(); };
    // A short export ends before the dialog would only flash.
    FProgress->Start("Export", ExportProgressText(FNames, std::nullopt), ProgressSteps, ProgressDelayMs);
    FRender = std::thread([this, Request = std::move(Request), Grid = std::move(Grid)] { Render(Request, Grid); });
}

TPavementExport::~TPavementExport()
{
    FCancel.request_stop();
    FRender.join();
}

void TPavementExport::Render(const TRenderRequest &Request, const TTileGrid &Grid)
{
    TExportOutcome Outcome = TExportOutcome::Written;
    std::string Failure;
    try {
        RenderPavement(
            Request, Grid, [this](std::int64_t Done, std::int64_t Total) { FCalls.Queue([this, Done, Total] { ShowProgress(Done, Total); }); },
            TRenderCancel(FCancel.get_token()));
    } catch (const TRenderCancelled &) {
        Outcome = TExportOutcome::Cancelled;
    } catch (const std::bad_alloc &) {
        Outcome = TExportOutcome::Failed;
        Failure = "out of memory";
    } catch (const std::exception &Error) {
        Outcome = TExportOutcome::Failed;
        Failure = Error.what();
    }
    FCalls.Queue([this, Outcome, Failure] { End(Outcome, Failure); });
}

void TPavementExport::ShowProgress(std::int64_t Done, std::int64_t Total)
{
    if (FCancel.stop_requested())
        return;
    if (const std::string Text = ExportProgressText(FNames, FTimeLeft.Left(Done, Total)); Text != FProgress->Text())
        FProgress->SetText(Text);
    // A widget set may run the event loop while its bar moves (Qt's modal
    // one does), where the export's end may come: it waits until this is
    // back, as its owner may destroy the export and the dialog with it.
    FMovingBar = true;
    FProgress->SetPosition(static_cast<int>(Done * ProgressSteps / Total));
    FMovingBar = false;
}

void TPavementExport::End(TExportOutcome Outcome, const std::string &Failure)
{
    if (FMovingBar)
        return FCalls.Queue([this, Outcome, Failure] { End(Outcome, Failure); });
    // Also stops the delay that would show the dialog over the failure's
    // message.
    FProgress->Finish();
    // Taken out first: the owner may destroy the export, and this with it,
    // while it runs.
    const TFinished Finished = std::move(FFinished);
    Finished(Outcome, Failure);
}
