#pragma once

#include <version>

// The stop source and token that a render's cancellation is asked through:
// the standard ones where the C++ library has them. libc++ 13 (emscripten's)
// has none; there the two share a flag, set once, which is all a render
// polls, under the standard names of what it uses.
#if defined(__cpp_lib_jthread)
#include <stop_token>

using TStopSource = std::stop_source;
using TStopToken = std::stop_token;
#else
#include <atomic>
#include <memory>

class TStopToken {
public:
    TStopToken() = default;
    bool stop_requested() const noexcept { return FStopped && FStopped->load(std::memory_order_acquire); }

private:
    friend class TStopSource;
    explicit TStopToken(std::shared_ptr<const std::atomic<bool>> Stopped) : FStopped(std::move(Stopped)) {}
    std::shared_ptr<const std::atomic<bool>> FStopped;
};

class TStopSource {
public:
    TStopToken get_token() const noexcept { return TStopToken(FStopped); }
    bool stop_requested() const noexcept { return FStopped->load(std::memory_order_acquire); }
    bool request_stop() noexcept { return !FStopped->exchange(true, std::memory_order_acq_rel); }

private:
    std::shared_ptr<std::atomic<bool>> FStopped = std::make_shared<std::atomic<bool>>(false);
};
#endif
