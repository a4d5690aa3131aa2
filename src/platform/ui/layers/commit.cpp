/*
 * Gathers layer changes into one commit. The first request queues it on the main queue, and the
 * hook that runs after a frame may get to it sooner. Layout runs for both screens, then the count
 * rises and observers are told.
 */
#include "platform/ui/layers/commit.h"

#include "platform/base/frame_clock.h"
#include "platform/base/queue.h"
#include "platform/ui/screen.h"

#include <QScopeGuard>

namespace lumora {

namespace {

bool isRequested = false;
bool isLayingOut = false;
quint64 commits = 0;

} // namespace

void requestCommit()
{
    if (std::exchange(isRequested, true))
        return;
    [[maybe_unused]] static const Disposable followsFrames = afterEveryFrame(commitIfRequested);
    mainQueue().async(commitIfRequested);
}

void commitIfRequested()
{
    if (!isRequested || isLayingOut)
        return;
    {
        // What layout changes belongs to this commit, and so asks for no other.
        isLayingOut = true;
        // Both flags reset before the notification goes out, so a request made by an observer
        // starts another commit.
        const auto done = qScopeGuard([] { isLayingOut = isRequested = false; });
        for (const Screen* screen : {&Screen::main(), &Screen::external()})
            screen->rootLayer().layoutIfNeeded();
    }
    ++commits;
    kDidCommitNotification.post();
}

quint64 commitCount() { return commits; }

} // namespace lumora
