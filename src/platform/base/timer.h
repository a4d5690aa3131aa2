// A restartable timer on the main queue. It stops when it is destroyed, so a member timer's task may capture `this`.
#pragma once

#include "platform/base/queue.h"

#include <utility>

namespace lumora {

class Timer {
public:
    Timer() { stop(); }
    Timer(const Timer&) = delete;
    ~Timer() { stop(); }

    // Both replace whatever the timer was waiting to do.
    void start(double seconds, Task task) { replace(mainQueue().after(seconds, std::move(task))); }
    void startRepeating(double seconds, Task task) { replace(mainQueue().every(seconds, std::move(task))); }

    void stop() { m_pending.dispose(); }
    bool isActive() const { return !m_pending.isDisposed(); }

private:
    void replace(const Disposable& pending) { std::exchange(m_pending, pending).dispose(); }

    Disposable m_pending;
};

} // namespace lumora
