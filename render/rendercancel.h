#pragma once

#include "platform/runtime/stoptoken.h"

#include <stdexcept>

// Thrown where a cancelled render stops.
class TRenderCancelled : public std::runtime_error {
public:
    TRenderCancelled() : std::runtime_error("the render was cancelled") {}
};

// A render's cancellation, asked for on another thread through the stop
// source of Token: the render polls it every few thousand pixels of work,
// so that it ends within a fraction of a second at any size. Without a
// token it never cancels.
class TRenderCancel {
public:
    TRenderCancel() = default;
    explicit TRenderCancel(TStopToken Token) : FToken(std::move(Token)) {}

    bool Requested() const { return FToken.stop_requested(); }
    void ThrowIfRequested() const
    {
        if (Requested())
            throw TRenderCancelled();
    }

private:
    TStopToken FToken;
};
