// Operators that watch a signal without changing it. Each runs before the event is passed on.
#pragma once

#include "platform/reactive/operators/transforming.h"

namespace lumora {

template<typename Function>
auto doNext(Function effect)
{
    return [effect = std::move(effect)]<typename T>(const Signal<T>& source) {
        return raw::map([effect](const raw::Value& value) {
            raw::callWith<T>(effect, value);
            return value;
        })(source);
    };
}

Operator doError(std::function<void(const Error&)> effect);
Operator doCompleted(Task effect);
// Runs once when the subscription ends: by completion, by an error or by being disposed.
Operator finally(Task effect);

} // namespace lumora
