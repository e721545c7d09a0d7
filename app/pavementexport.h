#pragma once

#include "render/renderrequest.h"
#include "render/timeleft.h"
#include "tiles/tilegrid.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <chrono>
#include <optional>
#include <stop_token>
#include <thread>

class QWidget;

// How an export ended.
enum class TExportOutcome { Written, Cancelled, Failed };

// The progress dialog's words: "Exporting a.png, a-height.png…", and the
// time left below once there is an estimate.
QString ExportProgressText(const QString &Names, std::optional<std::chrono::seconds> Left);

// Renders the files of a pavement on a thread of its own, with a progress
// dialog over the window that can cancel it; the window keeps painting
// meanwhile. It belongs to the window. Ending the export early, by the
// dialog or by deleting it (with the window), leaves no file.
class TPavementExport : public QObject {
    Q_OBJECT

public:
    // Starts at once to render Grid's tiles into Request's files; Now is the
    // clock of the time left.
    TPavementExport(TRenderRequest Request, TTileGrid Grid, QWidget *Window, TTimeLeft::TNow Now = TTimeLeft::TClock::now);
    TPavementExport(const TPavementExport &) = delete;
    TPavementExport &operator=(const TPavementExport &) = delete;
    // Cancels the render, if it still runs, and waits for it to end.
    ~TPavementExport() override;

signals:
    // Once the render has ended; Failure names the file and the reason.
    void Finished(TExportOutcome Outcome, const QString &Failure);

private:
    void Render(const TRenderRequest &Request, const TTileGrid &Grid);
    void ShowProgress(std::int64_t Done, std::int64_t Total);
    void End(TExportOutcome Outcome, const QString &Failure);

    // Also the window's: whichever of the two goes first takes it along.
    QPointer<QProgressDialog> FProgress;
    QString FNames;
    TTimeLeft FTimeLeft;
    // Asked by Cancel or by the window's end; the render stops within a
    // fraction of a second, whatever its size.
    std::stop_source FCancel;
    std::thread FRender;
};
