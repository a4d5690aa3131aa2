// Operators about where and when events happen.
#pragma once

#include "platform/base/queue.h"
#include "platform/reactive/operators/operator.h"

namespace lumora {

inline constexpr const char* kSignalErrorDomain = "SignalErrorDomain";
inline constexpr int kSignalTimedOut = 1;

// Passes every event on from a later task of `queue`, in order.
Operator deliverOn(Queue queue);
// Runs the producer in a later task of `queue`.
Operator subscribeOn(Queue queue);

// Passes values and completion on that much later. An error does not wait.
Operator delay(double seconds, Queue queue = mainQueue());
// Passes a value on once no other has followed it for that long, or at completion.
Operator throttle(double seconds, Queue queue = mainQueue());
// Fails with kSignalTimedOut unless the signal has ended that long after the subscription.
Operator timeout(double seconds, Queue queue = mainQueue());

// Sends every so often, the first time one interval after the subscription.
Signal<Unit> interval(double seconds, Queue queue = mainQueue());

} // namespace lumora
