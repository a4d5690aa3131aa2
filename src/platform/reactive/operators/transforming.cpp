/*
 * Turns values, errors or completion into other values or signals, working on boxed values beneath
 * the typed templates. flatMap is the base for following inner signals, and switchMap adds to it
 * by completing the previous inner signal when a new value arrives. then and catchError wait for
 * one kind of ending and relay a second signal to the same subscriber.
 */
#include "platform/reactive/operators/transforming.h"

#include <atomic>

namespace lumora {

namespace raw {

Operator map(std::function<Value(const Value&)> transform)
{
    return Operator([transform = std::move(transform)](const Signal& source, const Subscriber& to) {
        relay(source, to, {[transform, to](const Value& value) { to.next(transform(value)); }});
    });
}

Operator flatMap(Expand expand)
{
    return Operator([expand = std::move(expand)](const Signal& source, const Subscriber& to) {
        // Starts at 1 for the source itself. Two values raise it to 3, and downstream completes
        // only when the source and both inner signals have brought it to 0.
        const auto running = std::make_shared<std::atomic<int>>(1);
        const Task oneCompleted = [running, to] {
            if (--*running == 0)
                to.complete();
        };
        const auto startInner = [=](const Value& value) {
            // Counted before relay(), because an inner signal may complete at once and would
            // otherwise bring the count to 0 while the source still runs.
            ++*running;
            relay(expand(value), to, {.onCompleted = oneCompleted});
        };
        relay(source, to, {.onNext = startInner, .onCompleted = oneCompleted});
    });
}

Operator switchMap(Expand expand)
{
    return Operator([expand = std::move(expand)](const Signal& source, const Subscriber& to) {
        // Each inner signal completes when the next one begins, so merging them follows the latest.
        const auto current = std::make_shared<std::optional<Subscriber>>();
        const auto replaceInner = [expand, current](const Value& value) -> Signal {
            // Completing the previous subscriber lowers flatMap's count and disposes the older
            // inner signal, so its later values no longer arrive. The count cannot reach 0 here,
            // as the new value is already counted.
            if (const auto previous = std::exchange(*current, std::nullopt))
                previous->complete();
            return [inner = expand(value), current](const Subscriber& subscriber) {
                *current = subscriber;
                relay(inner, subscriber);
            };
        };
        flatMap(replaceInner).apply(source)(to);
    });
}

Operator then(std::function<Signal()> next)
{
    return Operator([next = std::move(next)](const Signal& source, const Subscriber& to) {
        // next() runs only at completion: an error of the source goes downstream, and the second
        // signal does not start.
        relay(source, to, {.onNext = [](const Value&) {}, .onCompleted = [next, to] { relay(next(), to); }});
    });
}

Operator catchError(std::function<Signal(const Error&)> recover)
{
    return Operator([recover = std::move(recover)](const Signal& source, const Subscriber& to) {
        // The recovery signal is relayed with default handlers, so its own error is not caught
        // again.
        relay(source, to, {.onError = [recover, to](const Error& error) { relay(recover(error), to); }});
    });
}

Operator collect()
{
    return Operator([](const Signal& source, const Subscriber& to) {
        const auto values = std::make_shared<std::vector<Value>>();
        const auto finish = [values, to] {
            // The shared vector itself is the payload. A source without values sends an empty
            // vector; a failed one sends none.
            to.next(values);
            to.complete();
        };
        relay(
            source, to, {.onNext = [values](const Value& value) { values->push_back(value); }, .onCompleted = finish});
    });
}

} // namespace raw

Operator ignoreErrors()
{
    // Unit fits a signal of any type here, because an empty signal sends no value to unbox.
    return catchError([](const Error&) { return Signal<Unit>::empty(); });
}

} // namespace lumora
