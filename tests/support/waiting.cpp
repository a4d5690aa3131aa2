#include "support/waiting.h"

#include "platform/base/queue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumora {

bool waitUntilTrue(const std::function<bool()>& condition, double limit)
{
    // Wakes the loop, for conditions that change without an event.
    QTimer heartbeat;
    heartbeat.start(2);

    // Whoever is mending a test need not sit out the whole limit.
    if (const int shorter = qEnvironmentVariableIntValue("LUMORA_WAIT_LIMIT"); shorter > 0)
        limit = std::min(limit, double(shorter));
    const QDeadlineTimer deadline(qint64(limit * 1000));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void settle()
{
    const auto isQuiet = [] {
        while (runWaitingMainTasks()) {}
        return isPoolIdle() && !runWaitingMainTasks();
    };
    EXPECT_TRUE(waitUntil(isQuiet)) << "The queues never came to rest";
}

} // namespace lumora
