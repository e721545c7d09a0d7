#pragma once

#include "render/previewmaps.h"
#include "render/renderrequest.h"
#include "tiles/tilegrid.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// What a preview's maps are made of: the pavement's tiles in a look, varied
// as the seed's pavement Number is, with the occlusion or without.
struct TPreviewAsk {
    TPavementLook Look;
    TTileGrid Grid;
    std::uint32_t Seed = 0;
    std::uint32_t Number = 1;
    bool Occlusion = false;

    friend bool operator==(const TPreviewAsk &, const TPreviewAsk &) = default;
};

// Makes a preview's maps on a thread of its own, so that the window never
// waits for them: that one thread alone, as a preview's maps are small
// enough that more would only wait for a core on a busy machine. The latest
// ask wins: a new one cancels the maps being made, and only the maps of the
// latest ask are handed over.
class TPreviewMaker : public QObject {
    Q_OBJECT

public:
    explicit TPreviewMaker(QObject *Parent);
    TPreviewMaker(const TPreviewMaker &) = delete;
    TPreviewMaker &operator=(const TPreviewMaker &) = delete;
    // Cancels the maps being made and waits for the thread to end.
    ~TPreviewMaker() override;

    // Starts making the maps of Ask, dropping those of any ask before.
    void Make(TPreviewAsk Ask);
    // Drops the maps being made and those asked for.
    void Cancel();

signals:
    // On the maker's own thread's owner, once the maps of the latest ask
    // are made; or why they could not be.
    void Made(std::shared_ptr<const TPreviewMaps> Maps);
    void Failed(const QString &Problem);

private:
    struct TJob {
        std::uint64_t Number;
        TPreviewAsk Ask;
    };

    void Work();
    // On the owner's thread: hands over the result of job Number unless a
    // later one was asked for.
    void Deliver(std::uint64_t Number, std::shared_ptr<const TPreviewMaps> Maps, const QString &Problem);

    // Read and written on the owner's thread only.
    std::uint64_t FLatest = 0;

    std::mutex FLock;
    std::condition_variable FAsked;
    std::optional<TJob> FPending;
    std::stop_source FRunning; // the job being made
    bool FEnding = false;
    std::thread FThread;
};
