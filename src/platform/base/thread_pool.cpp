/*
 * Runs submitted tasks in order of arrival on detached threads, which are started when needed and
 * then kept. m_busy counts the threads inside a task and m_blocked those of them waiting in
 * block(); a task starts only while the difference is below width(). m_mutex guards the counters
 * and the list.
 */
#include "platform/base/thread_pool.h"

#include "platform/base/never_destroyed.h"

#include <algorithm>
#include <pthread.h>
#include <thread>

namespace lumora {

namespace {

thread_local bool isPoolThread = false;

int width()
{
    static const int count = std::clamp(int(std::thread::hardware_concurrency()), 4, 16);
    return count;
}

} // namespace

ThreadPool& ThreadPool::shared() { return neverDestroyed<ThreadPool>(); }

void ThreadPool::submit(Task task)
{
    const std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    wakeWorker();
}

void ThreadPool::block(const Task& wait)
{
    if (!isPoolThread)
        return wait();

    std::unique_lock lock(m_mutex);
    ++m_blocked;
    wakeWorker();
    m_taskEnded.notify_all();
    lock.unlock();
    wait();
    lock.lock();
    --m_blocked;
}

bool ThreadPool::isIdle()
{
    const std::lock_guard lock(m_mutex);
    return m_busy == 0 && m_tasks.empty();
}

void ThreadPool::stop()
{
    std::unique_lock lock(m_mutex);
    m_stopped = true;
    // Tasks inside block() are not waited for, since what they wait on may no longer start.
    m_taskEnded.wait_for(lock, std::chrono::seconds(10), [this] { return m_busy == m_blocked; });
}

bool ThreadPool::canStartTask() const { return !m_stopped && !m_tasks.empty() && m_busy - m_blocked < width(); }

void ThreadPool::wakeWorker()
{
    if (!canStartTask())
        return;
    // A thread is added only when tasks outnumber idle threads. At a width of 4, four busy threads
    // with one blocked leave 3, so a fifth may start.
    if (m_threads - m_busy < int(m_tasks.size()) && m_threads - m_blocked < width()) {
        ++m_threads;
        std::thread(&ThreadPool::work, this).detach();
    }
    m_hasWork.notify_one();
}

void ThreadPool::work()
{
    isPoolThread = true;
    pthread_setname_np(pthread_self(), "pool");

    std::unique_lock lock(m_mutex);
    for (;;) {
        m_hasWork.wait(lock, [this] { return canStartTask(); });
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        ++m_busy;
        lock.unlock();
        task();
        // Destroys the captures while the mutex is free, as their destructors may submit tasks.
        task = nullptr;
        lock.lock();
        --m_busy;
        m_taskEnded.notify_all();
    }
}

} // namespace lumora
