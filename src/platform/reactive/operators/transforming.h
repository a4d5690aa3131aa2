// Operators that turn values, or the end of a signal, into other values or signals.
#pragma once

#include "platform/reactive/operators/operator.h"

#include <vector>

namespace lumora {

namespace raw {

using Expand = std::function<Signal(const Value&)>;

Operator map(std::function<Value(const Value&)> transform);
Operator flatMap(Expand expand);
Operator switchMap(Expand expand);
Operator then(std::function<Signal()> next);
Operator catchError(std::function<Signal(const Error&)> recover);
// Sends one std::vector<Value>.
Operator collect();

template<typename T, typename Function>
using ResultOf = std::decay_t<decltype(callWith<T>(std::declval<const Function&>(), Value()))>;

template<typename Function>
auto flattenWith(Operator (*flatten)(Expand), Function expand)
{
    return [flatten, expand = std::move(expand)]<typename T>(const lumora::Signal<T>& source) {
        return ResultOf<T, Function>(
            flatten([expand](const Value& value) { return callWith<T>(expand, value).raw(); }).apply(source.raw()));
    };
}

template<typename T>
std::vector<T> unboxAll(const std::vector<Value>& values)
{
    std::vector<T> result;
    result.reserve(values.size());
    for (const Value& value : values)
        result.push_back(unbox<T>(value));
    return result;
}

} // namespace raw

template<typename Function>
auto map(Function transform)
{
    return [transform = std::move(transform)]<typename T>(const Signal<T>& source) {
        using U = raw::ResultOf<T, Function>;
        return Signal<U>(raw::map([transform](const raw::Value& value) {
            return raw::box<U>(raw::callWith<T>(transform, value));
        }).apply(source.raw()));
    };
}

inline auto mapToUnit()
{
    return map([] { return Unit(); });
}

// Turns each value into a signal and merges those.
template<typename Function>
auto flatMap(Function expand)
{
    return raw::flattenWith(raw::flatMap, std::move(expand));
}

// Turns each value into a signal and follows only the latest.
template<typename Function>
auto switchMap(Function expand)
{
    return raw::flattenWith(raw::switchMap, std::move(expand));
}

// `transform` returns a Result, and a failure ends the signal.
template<typename Function>
auto tryMap(Function transform)
{
    return flatMap([transform = std::move(transform)](const auto& value) {
        auto result = transform(value);
        return Signal<typename decltype(result)::value_type>::fromResult(std::move(result));
    });
}

// Ignores the values, and at completion goes on with the signal that `next` returns.
template<typename Function>
auto then(Function next)
{
    return [next = std::move(next)]<typename T>(const Signal<T>& source) {
        return decltype(next())(raw::then([next] { return next().raw(); }).apply(source.raw()));
    };
}

// On an error, goes on with the signal that `recover` returns for it.
template<typename Function>
Operator catchError(Function recover)
{
    return raw::catchError([recover = std::move(recover)](const Error& error) { return recover(error).raw(); });
}

// Turns an error into completion.
Operator ignoreErrors();

// Sends all values as one vector, at completion.
inline auto collect()
{
    return []<typename T>(const Signal<T>& source) {
        return Signal<std::vector<raw::Value>>(raw::collect().apply(source.raw())) | map(raw::unboxAll<T>);
    };
}

} // namespace lumora
