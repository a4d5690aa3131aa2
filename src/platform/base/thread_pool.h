// The threads behind every queue but the main one. Use them through queue.h.
#pragma once

#include "platform/base/disposable.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace lumora {

class ThreadPool {
public:
    static ThreadPool& shared();

    void submit(Task task);
    // Calls `wait`. If that blocks one of the pool's threads, another may start, so waiting cannot starve the pool.
    void block(const Task& wait);
    bool isIdle();
    void stop();

private:
    bool canStartTask() const;
    void wakeWorker();
    void work();

    std::mutex m_mutex;
    std::condition_variable m_hasWork;
    std::condition_variable m_taskEnded;
    std::deque<Task> m_tasks;
    int m_threads = 0;
    int m_busy = 0;
    int m_blocked = 0;
    bool m_stopped = false;
};

} // namespace lumora
