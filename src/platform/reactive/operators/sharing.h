// Operators that let many subscribers share one run of a signal. That run goes on until the signal ends.
#pragma once

#include "platform/reactive/subject.h"

#include <atomic>

namespace lumora {

// Gives every subscriber the last `capacity` values and what follows. The run starts with the first subscriber.
inline auto replayLazily(size_t capacity = SIZE_MAX)
{
    return [capacity]<typename T>(const Signal<T>& source) {
        return Signal<T>::create([source, shared = ReplaySubject<T>(capacity),
                                     started = std::make_shared<std::atomic_flag>()](const Subscriber<T>& subscriber) {
            shared.signal().forwardTo(subscriber);
            if (!started->test_and_set())
                shared.feedFrom(source);
        });
    };
}

} // namespace lumora
