/*
 * Runs tasks through three executors: a list that the UI thread empties, direct submission to the
 * thread pool, and a strand that takes turns on that pool. Queue's calls forward to the executor
 * behind the handle. Delayed and repeated tasks start as a Clock alarm that only adds the task to
 * the queue, so they still wait their turn there. A strand calls the pool with its own mutex held,
 * so the lock order is strand first, then pool.
 */
#include "platform/base/queue.h"

#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/thread_pool.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <future>
#include <unistd.h>
#include <vector>

namespace lumora {

class Queue::Executor {
public:
    explicit Executor(QString name)
        : label(std::move(name))
    {
    }
    virtual ~Executor() = default;

    virtual void async(Task task) = 0;
    virtual void runAndWait(const Task& task) = 0;
    virtual bool isCurrent() const = 0;
    virtual bool isSerial() const { return true; }
    virtual void setSuspended(bool) { raiseInconsistency("Only serial queues can be suspended"); }

    const QString label;
};

namespace {

class MainExecutor final : public Queue::Executor {
public:
    MainExecutor()
        : Executor("main")
    {
    }

    void async(Task task) override
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // One wake-up serves all tasks added before it runs. Without an application object the
        // task stays in the list until a later call posts a wake-up or runWaitingMainTasks() takes
        // it.
        if (!m_wakeUpPosted && QCoreApplication::instance()) {
            m_wakeUpPosted = true;
            // The wake-up carries nothing: what it runs is taken from the list under the lock, which is also what
            // makes the hand-over visible to the thread checker.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &runMainWaiting, Qt::QueuedConnection);
        }
    }

    void runAndWait(const Task& task) override
    {
        const auto packaged = std::make_shared<std::packaged_task<void()>>(task);
        auto done = packaged->get_future();
        async([packaged] { (*packaged)(); });
        // When a pool thread waits here, block() lets another thread take its place.
        ThreadPool::shared().block([&] { done.wait(); });
        done.get();
    }

    bool isCurrent() const override { return isMainThread(); }

    // Tasks added meanwhile wait for the next round, so that they cannot starve input and drawing.
    bool runWaiting()
    {
        std::unique_lock lock(m_mutex);
        // Cleared before the tasks run, so that a task added during this round posts a wake-up for
        // the next one.
        m_wakeUpPosted = false;
        const size_t count = m_tasks.size();
        // A task may itself call runWaitingMainTasks() and empty the list, so the count alone is
        // not enough.
        for (size_t i = 0; i < count && !m_tasks.empty(); ++i) {
            Task task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
        }
        return count > 0;
    }

private:
    static void runMainWaiting();

    std::mutex m_mutex;
    std::deque<Task> m_tasks;
    bool m_wakeUpPosted = false;
};

class PoolExecutor final : public Queue::Executor {
public:
    PoolExecutor()
        : Executor("background")
    {
    }

    void async(Task task) override { ThreadPool::shared().submit(std::move(task)); }
    // There is no turn to wait for, so the task runs on the calling thread.
    void runAndWait(const Task& task) override { task(); }
    bool isCurrent() const override { return !isMainThread(); }
    bool isSerial() const override { return false; }
};

// One turn at a time is handed to the head of the line: a task, which runs on the pool, or a waiting caller.
class Strand final : public Queue::Executor, public std::enable_shared_from_this<Strand> {
public:
    using Executor::Executor;

    void async(Task task) override
    {
        const std::lock_guard lock(m_mutex);
        m_line.push_back({std::move(task), nullptr});
        handOutTurn();
    }

    void runAndWait(const Task& task) override
    {
        // Keeps the strand alive until the turn is passed on, even if the task drops the last
        // handle.
        const auto self = shared_from_this();
        bool hasTurn = false;
        std::unique_lock lock(m_mutex);
        m_line.push_back({nullptr, &hasTurn});
        handOutTurn();
        if (!hasTurn)
            ThreadPool::shared().block([&] { m_turnHandedOut.wait(lock, [&] { return hasTurn; }); });
        lock.unlock();
        takeTurn(task);
    }

    bool isCurrent() const override { return m_runningThread == std::this_thread::get_id(); }

    void setSuspended(bool suspended) override
    {
        const std::lock_guard lock(m_mutex);
        m_suspended = suspended;
        handOutTurn();
    }

private:
    static constexpr int kTasksInATurn = 32;

    struct Entry {
        Task task;
        bool* callerHasTurn;
    };

    // Gives a free turn to the head of the line. The caller holds m_mutex. Needed after each
    // change that can let the line move: a new entry, the end of a turn, a resumption.
    void handOutTurn()
    {
        if (m_turnTaken || m_suspended || m_line.empty())
            return;
        m_turnTaken = true;
        Entry entry = std::move(m_line.front());
        m_line.pop_front();
        if (entry.callerHasTurn) {
            *entry.callerHasTurn = true;
            // Waiting callers share one condition variable, so all wake and each checks its own
            // flag.
            m_turnHandedOut.notify_all();
            return;
        }
        ThreadPool::shared().submit([self = shared_from_this(), task = std::move(entry.task)]() mutable {
            self->takeTurn([&] { self->runTasksFrom(std::exchange(task, nullptr)); });
        });
    }

    // Waking another thread for each task costs more than a small task does, so one turn takes several in a row.
    void runTasksFrom(Task task)
    {
        for (int count = 1;; ++count) {
            // The task is destroyed at the end of this statement, before the mutex is taken, since
            // its captures may use this queue as they go.
            std::exchange(task, nullptr)();
            const std::lock_guard lock(m_mutex);
            // A caller at the head must get the turn itself, so the run ends there. With 40 tasks
            // waiting, one turn runs 32 and the next, submitted afresh to the pool, runs 8.
            if (count == kTasksInATurn || m_suspended || m_line.empty() || m_line.front().callerHasTurn)
                return;
            task = std::move(m_line.front().task);
            m_line.pop_front();
        }
    }

    void takeTurn(const Task& task)
    {
        m_runningThread = std::this_thread::get_id();
        // Runs even if the task throws. The thread id is cleared before the turn is handed on;
        // cleared later, it could wipe out the id that the next holder has stored.
        const auto passOn = qScopeGuard([this] {
            m_runningThread = std::thread::id();
            const std::lock_guard lock(m_mutex);
            m_turnTaken = false;
            handOutTurn();
        });
        task();
    }

    std::mutex m_mutex;
    std::condition_variable m_turnHandedOut;
    std::deque<Entry> m_line;
    // Atomic because isCurrent() reads it without the mutex.
    std::atomic<std::thread::id> m_runningThread;
    bool m_turnTaken = false;
    bool m_suspended = false;
};

const std::shared_ptr<MainExecutor>& mainExecutor()
{
    static const auto* executor = new std::shared_ptr(std::make_shared<MainExecutor>());
    return *executor;
}

void MainExecutor::runMainWaiting() { mainExecutor()->runWaiting(); }

// `due` is a point in time, not a delay, so lateness does not add up. With an interval of 1, a run
// due at 10 that starts at 12.3 has missed 2, and the next is due at 13. That one is scheduled
// before the task is called, so a task that disposes the handle cancels it too.
void scheduleRepetition(
    const Queue& queue, double due, double interval, const Disposable& handle, const std::shared_ptr<Task>& task)
{
    handle.add(queue.after(due - Clock::now(), [=] {
        const double missed = std::max(0.0, std::floor((Clock::now() - due) / interval));
        scheduleRepetition(queue, due + (missed + 1) * interval, interval, handle, task);
        (*task)();
    }));
}

} // namespace

Queue Queue::serial(const QString& label) { return Queue(std::make_shared<Strand>(label)); }

void Queue::async(Task task) const { m_executor->async(std::move(task)); }

Disposable Queue::after(double seconds, Task task) const
{
    const Disposable handle;
    handle.add(Clock::setAlarm(
        Clock::now() + (seconds > 0 ? seconds : 0), [queue = *this, handle, task = std::move(task)]() mutable {
            queue.async([handle, task = std::move(task)] {
                // The alarm may have gone off before the handle was disposed, with the task still
                // waiting in the queue.
                if (handle.isDisposed())
                    return;
                handle.dispose();
                task();
            });
        }));
    return handle;
}

Disposable Queue::every(double seconds, Task task) const
{
    // The lower limit also catches zero, negative and NaN intervals, which would spoil the
    // division in scheduleRepetition().
    const double interval = seconds > 0.001 ? seconds : 0.001;
    const Disposable handle;
    scheduleRepetition(*this, Clock::now() + interval, interval, handle, std::make_shared<Task>(std::move(task)));
    return handle;
}

void Queue::runAndWait(const Task& task) const
{
    // Waiting for a turn that the caller itself holds would never end.
    if (isCurrent())
        task();
    else
        m_executor->runAndWait(task);
}

void Queue::setSuspended(bool suspended) const { m_executor->setSuspended(suspended); }

bool Queue::isCurrent() const { return m_executor->isCurrent(); }

bool Queue::isSerial() const { return m_executor->isSerial(); }

QString Queue::label() const { return m_executor->label; }

const Queue& mainQueue()
{
    static const auto* queue = new Queue(mainExecutor());
    return *queue;
}

const Queue& backgroundQueue()
{
    static const auto* queue = new Queue(std::make_shared<PoolExecutor>());
    return *queue;
}

bool isMainThread()
{
    // On Linux the first thread's id equals the process id. The answer is kept per thread, so each
    // makes the system calls once.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

bool runWaitingMainTasks() { return mainExecutor()->runWaiting(); }

bool isPoolIdle() { return ThreadPool::shared().isIdle(); }

void stopPool() { ThreadPool::shared().stop(); }

} // namespace lumora
