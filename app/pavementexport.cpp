#include "app/pavementexport.h"

#include "render/renderpavement.h"

#include <QFileInfo>

#include <new>
#include <stdexcept>

namespace {

// The bar's steps: a render's bands may outnumber what an int counts.
constexpr int ProgressSteps = 1000;
constexpr int ProgressDelayMs = 500;

QString ExportedNames(const TRenderRequest &Request)
{
    QStringList Names;
    for (const TRenderOutput &Output : Request.Outputs)
        Names << QFileInfo(QString::fromStdString(Output.Destination)).fileName();
    return Names.join(QStringLiteral(", "));
}

} // namespace

QString ExportProgressText(const QString &Names, std::optional<std::chrono::seconds> Left)
{
    const QString Exporting = QStringLiteral("Exporting %1…").arg(Names);
    return Left ? Exporting + QStringLiteral("\n") + QString::fromStdString(TimeLeftText(*Left)) : Exporting;
}

TPavementExport::TPavementExport(TRenderRequest Request, TTileGrid Grid, QWidget *Window, TTimeLeft::TNow Now)
    : QObject(Window), FProgress(new QProgressDialog(ExportProgressText(ExportedNames(Request), std::nullopt), QStringLiteral("Cancel"), 0,
                           ProgressSteps, Window)),
      FNames(ExportedNames(Request)), FTimeLeft(std::move(Now))
{
    FProgress->setWindowTitle(QStringLiteral("Export"));
    FProgress->setWindowModality(Qt::WindowModal);
    FProgress->setAutoReset(false);
    // A short export ends before the dialog would only flash.
    FProgress->setMinimumDuration(ProgressDelayMs);
    connect(FProgress, &QProgressDialog::canceled, this, [this] { FCancel.request_stop(); });
    FRender = std::thread([this, Request = std::move(Request), Grid = std::move(Grid)] { Render(Request, Grid); });
}

TPavementExport::~TPavementExport()
{
    FCancel.request_stop();
    FRender.join();
    delete FProgress;
}

void TPavementExport::Render(const TRenderRequest &Request, const TTileGrid &Grid)
{
    TExportOutcome Outcome = TExportOutcome::Written;
    QString Failure;
    try {
        RenderPavement(
            Request, Grid,
            [this](std::int64_t Done, std::int64_t Total) {
                QMetaObject::invokeMethod(this, [this, Done, Total] { ShowProgress(Done, Total); }, Qt::QueuedConnection);
            },
            TRenderCancel(FCancel.get_token()));
    } catch (const TRenderCancelled &) {
        Outcome = TExportOutcome::Cancelled;
    } catch (const std::bad_alloc &) {
        Outcome = TExportOutcome::Failed;
        Failure = QStringLiteral("out of memory");
    } catch (const std::exception &Error) {
        Outcome = TExportOutcome::Failed;
        Failure = QString::fromStdString(Error.what());
    }
    QMetaObject::invokeMethod(this, [this, Outcome, Failure] { End(Outcome, Failure); }, Qt::QueuedConnection);
}

void TPavementExport::ShowProgress(std::int64_t Done, std::int64_t Total)
{
    if (FCancel.stop_requested())
        return;
    FProgress->setValue(static_cast<int>(Done * ProgressSteps / Total));
    if (const QString Text = ExportProgressText(FNames, FTimeLeft.Left(Done, Total)); Text != FProgress->labelText())
        FProgress->setLabelText(Text);
}

void TPavementExport::End(TExportOutcome Outcome, const QString &Failure)
{
    // A reset, not just a hide: it also stops the timer that would show the
    // dialog once its delay is up, over the failure's message.
    FProgress->reset();
    FProgress->hide();
    emit Finished(Outcome, Failure);
}
