#pragma once

#include <functional>
#include <memory>

// Work that a thread hands to the window thread on behalf of an object
// that may be gone when the work comes: work queued by an object destroyed
// since is dropped. The owner must stop the threads that queue before it
// is destroyed itself.
class TQueuedCalls {
public:
    TQueuedCalls() : FAlive(std::make_shared<char>()) {}
    TQueuedCalls(const TQueuedCalls &) = delete;
    TQueuedCalls &operator=(const TQueuedCalls &) = delete;

    // Callable from any thread; Work runs as a handler on the window
    // thread, soon, while this still exists.
    void Queue(std::function<void()> Work) const;

private:
    // Expires with this, on the window thread, where the work checks it.
    std::shared_ptr<char> FAlive;
};
