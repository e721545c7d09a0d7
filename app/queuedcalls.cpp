/*
 * Queued work carries a weak reference to FAlive and is skipped once its owner is destroyed.
 */
#include "app/queuedcalls.h"

#include "platform/forms/application.h"

void TQueuedCalls::Queue(std::function<void()> Work) const
{
    Application->QueueAsyncCall([Alive = std::weak_ptr<char>(FAlive), Work = std::move(Work)] {
        if (!Alive.expired())
            Work();
    });
}
