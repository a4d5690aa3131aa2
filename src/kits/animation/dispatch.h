// Hands a task to a queue, now or after a delay. The task never runs inside the call. Safe on any thread.
#pragma once

#include "platform/base/queue.h"

#include <algorithm>

namespace lumora {

inline void qelDispatchAsyncOnMainQueue(Task task) { mainQueue().async(std::move(task)); }

inline Disposable qelDispatchAfterOnQueue(const Queue& queue, double seconds, Task task)
{
    return queue.after(std::max(seconds, 0.0), std::move(task));
}

inline Disposable qelDispatchAfterOnMainQueue(double seconds, Task task)
{
    return qelDispatchAfterOnQueue(mainQueue(), seconds, std::move(task));
}

} // namespace lumora
