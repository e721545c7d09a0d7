#pragma once

#include <stdexcept>
#include <stop_token>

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
    explicit TRenderCancel(std::stop_token Token) : FToken(std::move(Token)) {}

    bool Requested() const { return FToken.stop_requested(); }
    // For the parts below the render that stop on their own, the encoders.
    const std::stop_token &Token() const { return FToken; }
    void ThrowIfRequested() const
    {
        if (Requested())
            throw TRenderCancelled();
    }

private:
    std::stop_token FToken;
};
