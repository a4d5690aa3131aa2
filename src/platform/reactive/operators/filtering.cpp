/*
 * Drops values or ends a signal early by giving relay() its own handlers; events without a handler
 * pass through unchanged. Counters and remembered values are created at each subscription, so two
 * subscribers to one signal do not affect each other.
 */
#include "platform/reactive/operators/filtering.h"

namespace lumora {

namespace raw {

Operator filter(std::function<bool(const Value&)> keep)
{
    return Operator([keep = std::move(keep)](const Signal& source, const Subscriber& to) {
        relay(source, to, {[keep, to](const Value& value) {
            if (keep(value))
                to.next(value);
        }});
    });
}

Operator distinct(std::function<bool(const Value&, const Value&)> areEqual)
{
    return Operator([areEqual = std::move(areEqual)](const Signal& source, const Subscriber& to) {
        relay(source, to, {[areEqual, to, last = Value()](const Value& value) mutable {
            // last is null until a value has passed, so the first one skips the comparison. The
            // values 1, 1, 2, 1 come out as 1, 2, 1.
            if (last && areEqual(last, value))
                return;
            last = value;
            to.next(value);
        }});
    });
}

Operator takeUntil(Signal trigger)
{
    return Operator([trigger = std::move(trigger)](const Signal& source, const Subscriber& to) {
        // The trigger comes first, so one that sends at once ends downstream before the source
        // starts. Its completion also ends downstream, by the default handler, but its error is
        // swallowed and the source goes on.
        relay(trigger, to, {.onNext = [to](const Value&) { to.complete(); }, .onError = [](const Error&) {}});
        relay(source, to);
    });
}

} // namespace raw

Operator take(int count)
{
    return Operator([count](const raw::Signal& source, const raw::Subscriber& to) {
        // The countdown below starts at one or more; for a smaller count the source is not
        // subscribed to at all.
        if (count <= 0)
            return to.complete();
        raw::relay(source, to, {[to, left = count](const raw::Value& value) mutable {
            to.next(value);
            // take(2) completes right after the second value, without waiting for a third.
            if (--left == 0)
                to.complete();
        }});
    });
}

Operator skip(int count)
{
    return Operator([count](const raw::Signal& source, const raw::Subscriber& to) {
        raw::relay(source, to, {[to, left = count](const raw::Value& value) mutable {
            if (left > 0)
                --left;
            else
                to.next(value);
        }});
    });
}

Operator ignoreValues()
{
    return raw::filter([](const raw::Value&) { return false; });
}

Operator takeLast()
{
    return Operator([](const raw::Signal& source, const raw::Subscriber& to) {
        const auto last = std::make_shared<raw::Value>();
        const auto finish = [last, to] {
            // A source that completes without a value yields completion alone. After an error, the
            // remembered value is not sent.
            if (*last)
                to.next(*last);
            to.complete();
        };
        raw::relay(source, to, {.onNext = [last](const raw::Value& value) { *last = value; }, .onCompleted = finish});
    });
}

} // namespace lumora
