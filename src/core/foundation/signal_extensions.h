// The app's own signal operators and ways to observe.
#pragma once

#include "core/foundation/collections.h"
#include "platform/base/object.h"
#include "platform/reactive/notification.h"
#include "platform/reactive/operators.h"
#include "platform/reactive/property.h"

#include <map>
#include <mutex>

namespace lumora {

namespace raw {
Operator quietPeriod(double seconds);
Operator holdLatestWhile(std::function<bool(const Value&)> condition, double checkInterval);
} // namespace raw

inline auto hxs_notNil() { return skipNull(); }

inline auto hxs_distinctNotNil()
{
    return []<typename T>(const Signal<T>& source) { return source | skipNull() | distinctUntilChanged(); };
}

// Passes a value, then drops all that come within that many seconds of it. The subscribers of the resulting signal
// share one quiet period.
inline auto hxs_quietPeriod(double seconds)
{
    return [seconds]<typename T>(const Signal<T>& source) { return source | raw::quietPeriod(seconds); };
}

// While the condition holds, keeps only the latest value and holds it back, together with the signal's end. The
// condition takes that value (a default one before the first) or nothing. It is asked on the sender's thread at every
// event, and then on the main thread every `checkInterval` seconds for as long as it holds.
template<typename Condition>
auto hxs_discardAllButLatestAndIgnoreWhile(Condition condition, double checkInterval)
{
    return [=]<typename T>(const Signal<T>& source) {
        const auto holds = [condition](const raw::Value& latest) {
            return bool(raw::callWith<T>(condition, latest ? latest : raw::box(T{})));
        };
        return source | raw::holdLatestWhile(holds, checkInterval);
    };
}

// Keeps one pending subscription for each key, and ends them when it is destroyed. With a delayed signal this makes a
// debounce. Safe on any thread.
class HXSSignalDoOnce final {
public:
    // Cancels the key's pending subscription, and hands the first value of `signal` to `onNext`.
    template<typename T, typename OnNext>
    Disposable subscribeAndTake1(const Signal<T>& signal, const QString& key, OnNext onNext)
    {
        const Disposable subscription = renew(key);
        subscription.add(signal | take(1) | subscribeDetached(std::move(onNext)));
        return subscription;
    }

    void cancel(const QString& key);

private:
    Disposable renew(const QString& key);

    std::mutex m_mutex;
    std::map<QString, Disposable> m_subscriptions;
    Lifetime m_lifetime;
};

// Sends once when the object goes away.
Signal<Unit> endOfLife(Object&);

// For values that cannot be observed: sends `read(object)` at once, and again whenever a poll on the main thread finds
// it changed. Completes when the observer or the object goes away.
template<std::derived_from<Object> Observed, typename Read>
auto hxs_pollForChanges(Observed& object, Read read, double seconds, Object& observer)
{
    const auto source = weak(&object);
    return interval(seconds) | startWith(Unit()) | takeUntil(endOfLife(observer)) | takeUntil(endOfLife(object))
        | map([source] { return source.lock(); }) | skipNull()
        | map([read](const std::shared_ptr<Observed>& alive) { return std::invoke(read, *alive); })
        | distinctUntilChanged();
}

// Runs `onPosted` for the next such notification only, on the posting thread.
template<typename Payload, typename OnPosted>
Disposable addOneTimeObservation(const Notification<Payload>& notification, OnPosted onPosted)
{
    return notification.signal() | take(1) | subscribeDetached(std::move(onPosted));
}

// Hands the property's value, and every later one, to `observe` until that answers Walk::Stop or the property goes.
template<typename T, typename Observe>
void addObserver(const Property<T>& property, Observe observe)
{
    property.signal() | filter([observe](const T& value) { return observe(value) == Walk::Stop; }) | take(1)
        | subscribeDetached();
}

} // namespace lumora
