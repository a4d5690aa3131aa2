// Ways to make one signal of several. The first error of any of them ends it.
#pragma once

#include "platform/reactive/operators/transforming.h"

#include <tuple>

namespace lumora {

namespace raw {

Signal merge(std::vector<Signal> sources);
Signal concat(std::vector<Signal> sources);
// Sends std::vector<Value>.
Signal combineLatest(std::vector<Signal> sources);

template<typename T>
std::vector<Signal> allOf(const std::vector<lumora::Signal<T>>& signals)
{
    std::vector<Signal> result;
    for (const auto& signal : signals)
        result.push_back(signal.raw());
    return result;
}

} // namespace raw

// The values of all, as they come.
template<typename T>
Signal<T> merge(const std::vector<Signal<T>>& sources)
{
    return Signal<T>(raw::merge(raw::allOf(sources)));
}

template<typename T, std::same_as<Signal<T>>... More>
Signal<T> merge(const Signal<T>& first, const More&... more)
{
    return Signal<T>(raw::merge({first.raw(), more.raw()...}));
}

// One after the other: each is subscribed to when the one before has completed.
template<typename T>
Signal<T> concat(const std::vector<Signal<T>>& sources)
{
    return Signal<T>(raw::concat(raw::allOf(sources)));
}

template<typename T, std::same_as<Signal<T>>... More>
Signal<T> concat(const Signal<T>& first, const More&... more)
{
    return Signal<T>(raw::concat({first.raw(), more.raw()...}));
}

template<typename Value>
auto startWith(Value first)
{
    return [first = std::move(first)]<typename T>(
               const Signal<T>& source) { return concat(Signal<T>::just(first), source); };
}

// Once each has sent a value: the latest of all, whenever one of them sends.
template<typename... T>
Signal<std::tuple<T...>> combineLatest(const Signal<T>&... sources)
{
    return Signal<std::vector<raw::Value>>(raw::combineLatest({sources.raw()...}))
        | map([](const std::vector<raw::Value>& values) {
              size_t index = 0;
              return std::tuple<T...>{raw::unbox<T>(values[index++])...};
          });
}

template<typename T>
Signal<std::vector<T>> combineLatest(const std::vector<Signal<T>>& sources)
{
    return Signal<std::vector<raw::Value>>(raw::combineLatest(raw::allOf(sources))) | map(raw::unboxAll<T>);
}

} // namespace lumora
