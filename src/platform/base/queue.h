// Where work runs: on the UI thread, on a serial queue, or anywhere on the shared pool.
#pragma once

#include "platform/base/disposable.h"

#include <QString>

#include <optional>

namespace lumora {

// A shared handle. Tasks that are waiting still run after the last handle is gone.
class Queue {
public:
    // Runs its tasks one at a time and in order. It is a strand on the pool, not a thread, so make as many as you like.
    static Queue serial(const QString& label);

    void async(Task task) const;
    // Disposing the result before the task has begun keeps it from running: `lifetime().add(queue.after(...))`.
    Disposable after(double seconds, Task task) const;
    // The first run is one interval from now. Runs that fall due while one is still waiting are dropped.
    Disposable every(double seconds, Task task) const;

    // Waits for its turn, runs `function` and returns its result. From a task of this queue it runs at once.
    template<typename Function>
    auto sync(Function&& function) const
    {
        if constexpr (std::is_void_v<decltype(function())>) {
            runAndWait(std::ref(function));
        } else {
            std::optional<decltype(function())> result;
            runAndWait([&] { result.emplace(function()); });
            return std::move(*result);
        }
    }

    // A suspended serial queue finishes its running task and keeps the others until it is resumed.
    void setSuspended(bool suspended) const;

    // Whether the caller is a task of this queue. For the main queue, whether this is the UI thread.
    bool isCurrent() const;
    bool isSerial() const;
    QString label() const;

    class Executor;
    explicit Queue(std::shared_ptr<Executor> executor)
        : m_executor(std::move(executor))
    {
    }

private:
    void runAndWait(const Task& task) const;

    std::shared_ptr<Executor> m_executor;
};

// Its tasks run from Qt's event loop, never inside the call that adds them.
const Queue& mainQueue();
// Runs its tasks side by side.
const Queue& backgroundQueue();

bool isMainThread();

// Runs the tasks that are waiting on the main queue now, without an event loop. Returns whether there were any.
bool runWaitingMainTasks();

// Whether no background task is running or ready to run.
bool isPoolIdle();

// For the end of the process: lets running background tasks finish and starts no more.
void stopPool();

} // namespace lumora
