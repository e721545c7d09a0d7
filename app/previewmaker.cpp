#include "app/previewmaker.h"

#include <exception>
#include <utility>

TPreviewMaker::TPreviewMaker(QObject *Parent) : QObject(Parent), FThread([this] { Work(); })
{
}

TPreviewMaker::~TPreviewMaker()
{
    {
        const std::scoped_lock Lock(FLock);
        FEnding = true;
        FPending.reset();
        FRunning.request_stop();
    }
    FAsked.notify_one();
    FThread.join();
}

void TPreviewMaker::Make(TPreviewAsk Ask)
{
    {
        const std::scoped_lock Lock(FLock);
        FPending = TJob{++FLatest, std::move(Ask)};
        FRunning.request_stop();
    }
    FAsked.notify_one();
}

void TPreviewMaker::Cancel()
{
    const std::scoped_lock Lock(FLock);
    ++FLatest;
    FPending.reset();
    FRunning.request_stop();
}

void TPreviewMaker::Work()
{
    for (;;) {
        std::unique_lock Lock(FLock);
        FAsked.wait(Lock, [this] { return FEnding || FPending; });
        if (FEnding)
            return;
        const TJob Job = std::move(*FPending);
        FPending.reset();
        FRunning = std::stop_source();
        const TRenderCancel Cancel(FRunning.get_token());
        Lock.unlock();

        std::shared_ptr<const TPreviewMaps> Maps;
        QString Problem;
        try {
            Maps = std::make_shared<const TPreviewMaps>(MakePreviewMaps(Job.Ask.Look, Job.Ask.Grid, Job.Ask.Occlusion, 1, Cancel,
                TTileVariation(Job.Ask.Look.Variation, Job.Ask.Seed, Job.Ask.Number)));
        } catch (const TRenderCancelled &) {
            continue;
        } catch (const std::exception &Error) {
            Problem = QString::fromUtf8(Error.what());
        }
        // Queued to the owner's thread, where a maker deleted meanwhile
        // takes the call along with it.
        QMetaObject::invokeMethod(
            this, [this, Number = Job.Number, Maps = std::move(Maps), Problem] { Deliver(Number, Maps, Problem); }, Qt::QueuedConnection);
    }
}

void TPreviewMaker::Deliver(std::uint64_t Number, std::shared_ptr<const TPreviewMaps> Maps, const QString &Problem)
{
    if (Number != FLatest)
        return;
    if (Maps)
        emit Made(std::move(Maps));
    else
        emit Failed(Problem);
}
