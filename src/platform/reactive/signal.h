// Signal<T>: values over time, ending in completion or an Error.
//
//     service.issue(id) | skipNull() | deliverOn(mainQueue()) | subscribe(lifetime(), [this](const IssuePtr&) { ... });
//
// A signal is cold: each subscription runs its producer anew. Handlers run on the sender's thread, one at a time, and
// may subscribe, dispose, send or destroy the sender. After a subscription is disposed on the thread that delivers its
// events, no handler of it starts. The operators are in operators.h.
#pragma once

#include "platform/reactive/raw_signal.h"

namespace lumora {

// The value of a signal that only says "now".
struct Unit {
    bool operator==(const Unit&) const = default;
};

// What a producer sends to. A shared handle that may be kept and used from any thread; after the end it is deaf.
template<typename T>
class Subscriber {
public:
    explicit Subscriber(raw::Subscriber subscriber)
        : m_raw(std::move(subscriber))
    {
    }

    void next(T value) const { m_raw.next(raw::box<T>(std::move(value))); }
    void error(Error error) const { m_raw.error(std::move(error)); }
    void complete() const { m_raw.complete(); }
    // Sends the value and completes, or fails.
    void finish(Result<T> result) const
    {
        const raw::Subscriber subscriber = m_raw;
        if (!result)
            return subscriber.error(std::move(result.error()));
        subscriber.next(raw::box<T>(std::move(*result)));
        subscriber.complete();
    }

    // How to stop the producer's work. It runs when the subscription ends, for whatever reason.
    void onDispose(Task stop) const { m_raw.subscription().add(std::move(stop)); }
    void onDispose(const Disposable& work) const { m_raw.subscription().add(work); }
    bool isDisposed() const { return m_raw.subscription().isDisposed(); }

    const raw::Subscriber& raw() const { return m_raw; }

private:
    raw::Subscriber m_raw;
};

template<typename T>
class Signal {
public:
    using ValueType = T;

    // Completes at once.
    Signal()
        : m_raw([](const raw::Subscriber& subscriber) { subscriber.complete(); })
    {
    }
    explicit Signal(raw::Signal signal)
        : m_raw(std::move(signal))
    {
    }

    // `producer` takes a `const Subscriber<T>&`.
    template<typename Producer>
    static Signal create(Producer producer)
    {
        return Signal([producer = std::move(producer)](const raw::Subscriber& to) { producer(Subscriber<T>(to)); });
    }
    static Signal empty() { return {}; }
    static Signal never()
    {
        return Signal([](const raw::Subscriber&) {});
    }
    static Signal just(T value) { return fromResult(std::move(value)); }
    static Signal fail(Error error) { return fromResult(failure(std::move(error))); }
    static Signal fromResult(Result<T> result)
    {
        return create([result = std::move(result)](const Subscriber<T>& subscriber) { subscriber.finish(result); });
    }
    // Asks `factory` for the real signal at each subscription.
    static Signal defer(std::function<Signal()> factory)
    {
        return Signal([factory = std::move(factory)](const raw::Subscriber& to) { factory().m_raw(to); });
    }

    // Passes every event on to `subscriber`, for as long as that is subscribed.
    Disposable forwardTo(const Subscriber<T>& subscriber) const { return raw::relay(m_raw, subscriber.raw()); }

    const raw::Signal& raw() const { return m_raw; }

private:
    raw::Signal m_raw;
};

// Applies an operator, which is anything that can be called with the signal.
template<typename T, typename Operator>
    requires std::is_invocable_v<Operator, const Signal<T>&>
auto operator|(const Signal<T>& signal, Operator&& apply)
{
    return std::forward<Operator>(apply)(signal);
}

namespace raw {

// Lets a handler leave out the value that it does not need.
template<typename T, typename Function>
decltype(auto) callWith(Function& function, const Value& value)
{
    if constexpr (std::is_invocable_v<Function&, const T&>)
        return function(unbox<T>(value));
    else
        return function();
}

template<typename OnNext>
struct Subscription {
    Lifetime* owner;
    OnNext onNext;
    Handlers handlers;

    template<typename T>
    Disposable operator()(const lumora::Signal<T>& signal)
    {
        if constexpr (!std::is_null_pointer_v<OnNext>)
            handlers.onNext
                = [handler = std::move(onNext)](const Value& value) mutable { callWith<T>(handler, value); };
        const Subscriber subscriber(std::move(handlers));
        if (owner)
            owner->add(subscriber.subscription());
        // A copy, since a handler may destroy the owner of `signal`.
        if (const Signal start = signal.raw(); !subscriber.subscription().isDisposed())
            start(subscriber);
        return subscriber.subscription();
    }
};

} // namespace raw

// Ends a chain and returns its Disposable. `onNext` takes the value or nothing, or is nullptr.
template<typename OnNext>
auto subscribe(Lifetime& owner, OnNext onNext, std::function<void(const Error&)> onError = {}, Task onCompleted = {})
{
    return raw::Subscription<OnNext>{&owner, std::move(onNext), {nullptr, std::move(onError), std::move(onCompleted)}};
}

// The same without an owner: the subscription lasts until the signal ends or the result is disposed.
template<typename OnNext = std::nullptr_t>
auto subscribeDetached(OnNext onNext = nullptr, std::function<void(const Error&)> onError = {}, Task onCompleted = {})
{
    return raw::Subscription<OnNext>{nullptr, std::move(onNext), {nullptr, std::move(onError), std::move(onCompleted)}};
}

} // namespace lumora
