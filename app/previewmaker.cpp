/*
 * One worker thread waits on FAsked for a job in the locked FPending slot, makes its maps under a
 * fresh stop token and queues the result to the window thread. Make and Cancel replace or clear
 * the slot and stop the running job; each ask raises FLatest, and Deliver drops results whose
 * number is not the latest.
 */
#include "app/previewmaker.h"

#include <exception>
#include <utility>

TPreviewMaker::TPreviewMaker(TMade Made, TFailed Failed)
    : FMade(std::move(Made)), FFailed(std::move(Failed)), FThread([this] { Work(); })
{
}

TPreviewMaker::~TPreviewMaker()
{
    {
        const std::scoped_lock Lock(FLock);
        // Set under the lock so the worker's wait sees it; the stop request ends any job in
        // progress before join.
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
        // Asks 1 then 2 leave FLatest at 2, so the maps of job 1, even if already made, are
        // dropped.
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
        std::string Problem;
        try {
            Maps = std::make_shared<const TPreviewMaps>(MakePreviewMaps(Job.Ask.Look, Job.Ask.Grid, Job.Ask.Occlusion, 1, Cancel,
                TTileVariation(Job.Ask.Look.Variation, Job.Ask.Seed, Job.Ask.Number)));
        } catch (const TRenderCancelled &) {
            continue;
        } catch (const std::exception &Error) {
            Problem = Error.what();
        }
        FCalls.Queue([this, Number = Job.Number, Maps = std::move(Maps), Problem] { Deliver(Number, Maps, Problem); });
    }
}

void TPreviewMaker::Deliver(std::uint64_t Number, std::shared_ptr<const TPreviewMaps> Maps, const std::string &Problem)
{
    if (Number != FLatest)
        return;
    if (Maps)
        FMade(std::move(Maps));
    else
        FFailed(Problem);
}
