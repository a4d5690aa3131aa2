/*
 * Passes tasks on to a target queue while limiting how many are there at once. Adding a task and
 * finishing one both try to start the next under the same mutex, so no thread has to block while
 * it waits for a place.
 */
#include "core/webservices/providers/provider_queue.h"

#include "platform/base/never_destroyed.h"

#include <QScopeGuard>

#include <deque>
#include <mutex>

namespace lumora {

class LimitedQueue::Line final : public std::enable_shared_from_this<Line> {
public:
    Line(int places, Queue target)
        : m_target(std::move(target))
        , m_freePlaces(places)
    {
    }

    void add(Task task)
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(task));
        startNext();
    }

private:
    // The caller holds the lock.
    void startNext()
    {
        if (m_freePlaces <= 0 || m_waiting.empty())
            return;
        --m_freePlaces;
        // The task shares ownership of the line, so waiting tasks still get their turn after the
        // last handle is gone.
        m_target.async([self = shared_from_this(), task = std::move(m_waiting.front())] {
            // The guard gives the place back even if the task throws; otherwise the limit would
            // shrink for good.
            const auto leave = qScopeGuard([&] { self->freePlace(); });
            task();
        });
        m_waiting.pop_front();
    }

    void freePlace()
    {
        const std::lock_guard lock(m_mutex);
        ++m_freePlaces;
        startNext();
    }

    const Queue m_target;
    std::mutex m_mutex;
    std::deque<Task> m_waiting;
    int m_freePlaces;
};

LimitedQueue::LimitedQueue(int maximumConcurrentTasks, const Queue& target)
    : m_line(std::make_shared<Line>(maximumConcurrentTasks, target))
{
}

void LimitedQueue::async(Task task) const { m_line->add(std::move(task)); }

const QELProviderQueue& QELProviderQueue::instance() { return neverDestroyed<QELProviderQueue>(); }

} // namespace lumora
