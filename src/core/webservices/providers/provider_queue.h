// Shared queues for work that may run side by side, but only a few tasks at a time.
#pragma once

#include "platform/base/queue.h"

#include <memory>

namespace lumora {

// A shared handle, safe on any thread. Tasks start in the order in which they were added.
class LimitedQueue final {
public:
    explicit LimitedQueue(int maximumConcurrentTasks, const Queue& target = backgroundQueue());

    void async(Task) const;

private:
    class Line;
    std::shared_ptr<Line> m_line;
};

class QELProviderQueue final {
public:
    static constexpr int kMaximumConcurrentTasks = 4;

    static const QELProviderQueue& instance();

    const LimitedQueue networkQueue{kMaximumConcurrentTasks};
    const LimitedQueue providerQueue{kMaximumConcurrentTasks};
};

} // namespace lumora
