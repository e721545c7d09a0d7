#pragma once

#include "app/queuedcalls.h"
#include "render/previewmaps.h"
#include "render/renderrequest.h"
#include "tiles/tilegrid.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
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
class TPreviewMaker {
public:
    using TMade = std::function<void(std::shared_ptr<const TPreviewMaps> Maps)>;
    using TFailed = std::function<void(const std::string &Problem)>;

    // Made and Failed run on the window thread, once the maps of the
    // latest ask are made, or with why they could not be.
    TPreviewMaker(TMade Made, TFailed Failed);
    TPreviewMaker(const TPreviewMaker &) = delete;
    TPreviewMaker &operator=(const TPreviewMaker &) = delete;
    // Cancels the maps being made and waits for the thread to end.
    ~TPreviewMaker();

    // Starts making the maps of Ask, dropping those of any ask before.
    void Make(TPreviewAsk Ask);
    // Drops the maps being made and those asked for.
    void Cancel();

private:
    struct TJob {
        std::uint64_t Number;
        TPreviewAsk Ask;
    };

    void Work();
    // On the window thread: hands over the result of job Number unless a
    // later one was asked for.
    void Deliver(std::uint64_t Number, std::shared_ptr<const TPreviewMaps> Maps, const std::string &Problem);

    TMade FMade;
    TFailed FFailed;
    // Read and written on the window thread only.
    std::uint64_t FLatest = 0;

    std::mutex FLock;
    std::condition_variable FAsked;
    std::optional<TJob> FPending;
    std::stop_source FRunning; // the job being made
    bool FEnding = false;
    TQueuedCalls FCalls;
    std::thread FThread;
};
