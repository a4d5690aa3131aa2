// Operators that drop values or end a signal early.
#pragma once

#include "platform/reactive/operators/operator.h"

namespace lumora {

namespace raw {
Operator filter(std::function<bool(const Value&)> keep);
Operator distinct(std::function<bool(const Value&, const Value&)> areEqual);
Operator takeUntil(Signal trigger);
} // namespace raw

// Completes after that many values.
Operator take(int count);
Operator skip(int count);
Operator ignoreValues();
// Sends only the last value, at completion.
Operator takeLast();

template<typename Predicate>
auto filter(Predicate keep)
{
    return [keep = std::move(keep)]<typename T>(const Signal<T>& source) {
        return raw::filter([keep](const raw::Value& value) { return bool(raw::callWith<T>(keep, value)); })(source);
    };
}

// Drops null pointers and empty optionals. The value type stays the same.
inline auto skipNull()
{
    return filter([](const auto& value) { return bool(value); });
}

// Drops a value that equals the one before it.
template<typename Equal = std::equal_to<>>
auto distinctUntilChanged(Equal areEqual = {})
{
    return [areEqual]<typename T>(const Signal<T>& source) {
        return raw::distinct([areEqual](const raw::Value& a, const raw::Value& b) {
            return areEqual(raw::unbox<T>(a), raw::unbox<T>(b));
        })(source);
    };
}

// Completes when `trigger` sends or completes.
template<typename T>
Operator takeUntil(const Signal<T>& trigger)
{
    return raw::takeUntil(trigger.raw());
}

} // namespace lumora
