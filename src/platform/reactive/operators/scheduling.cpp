/*
 * Moves events to queues and timers. Timers belong to the downstream subscription, so they end
 * with it. deliverOn and delay need events in order and use a serial lane, while throttle is put
 * together from switchMap and a subject that reports the end of the source.
 */
#include "platform/reactive/operators/scheduling.h"

#include "platform/reactive/operators/transforming.h"

namespace lumora {

namespace {

// Tasks on a concurrent queue could overtake one another, so a serial queue with the same label
// takes its place.
Queue inOrder(const Queue& queue) { return queue.isSerial() ? queue : Queue::serial(queue.label()); }

} // namespace

Operator deliverOn(Queue queue)
{
    return Operator([queue](const raw::Signal& source, const raw::Subscriber& to) {
        // One lane for the whole subscription, because order holds only among tasks of the same
        // serial queue.
        const Queue lane = inOrder(queue);
        raw::relay(source, to,
            {
                .onNext = [lane, to](const raw::Value& value) { lane.async([to, value] { to.next(value); }); },
                .onError = [lane, to](const Error& error) { lane.async([to, error] { to.error(error); }); },
                .onCompleted = [lane, to] { lane.async([to] { to.complete(); }); },
            });
    });
}

Operator subscribeOn(Queue queue)
{
    return Operator([queue](const raw::Signal& source, const raw::Subscriber& to) {
        queue.async([source, to] { raw::relay(source, to); });
    });
}

Operator delay(double seconds, Queue queue)
{
    return Operator([seconds, queue](const raw::Signal& source, const raw::Subscriber& to) {
        const auto later = [seconds, to, lane = inOrder(queue)](
                               Task task) { to.subscription().add(lane.after(seconds, std::move(task))); };
        // Errors keep the default handler and overtake waiting values. With a delay of 2 seconds,
        // a value at 0 followed by an error at 1 is dropped, since the error ends downstream.
        raw::relay(source, to,
            {
                .onNext = [later, to](const raw::Value& value) { later([to, value] { to.next(value); }); },
                .onCompleted = [later, to] { later([to] { to.complete(); }); },
            });
    });
}

Operator throttle(double seconds, Queue queue)
{
    return Operator([seconds, queue](const raw::Signal& source, const raw::Subscriber& to) {
        // A value is held until its wait is over or the source completes, unless a newer value replaces it first.
        const raw::Subject sourceEnded(0);
        // Makes a signal that sends one value after the wait. With 0.5 seconds and values at 0 and
        // 0.3, switchMap ends the first signal at 0.3, and only the second value goes out, at 0.8.
        const auto hold = [seconds, queue, sourceEnded](const raw::Value& value) -> raw::Signal {
            return [=](const raw::Subscriber& held) {
                const Task release = [held, value, once = std::make_shared<std::atomic_flag>()] {
                    // The timer and the end of the source can both call release; the flag lets
                    // only the first one send.
                    if (once->test_and_set())
                        return;
                    held.next(value);
                    held.complete();
                };
                held.subscription().add(queue.after(seconds, release));
                raw::relay(sourceEnded.signal(), held, {.onCompleted = release});
            };
        };
        const raw::Signal watched = [source, sourceEnded](const raw::Subscriber& inner) {
            raw::relay(source, inner, {.onCompleted = [inner, sourceEnded] {
                // Releases a value still on hold. An error does not come this way, so it drops the
                // held value.
                sourceEnded.send({raw::Event::Kind::Completed, nullptr});
                inner.complete();
            }});
        };
        raw::switchMap(hold).apply(watched)(to);
    });
}

Operator timeout(double seconds, Queue queue)
{
    return Operator([seconds, queue](const raw::Signal& source, const raw::Subscriber& to) {
        // Values do not restart this timer; only the end of the subscription cancels it.
        to.subscription().add(queue.after(seconds, [to] {
            to.error({kSignalErrorDomain, kSignalTimedOut, "Timed out"});
        }));
        raw::relay(source, to);
    });
}

Signal<Unit> interval(double seconds, Queue queue)
{
    return Signal<Unit>::create([seconds, queue](const Subscriber<Unit>& subscriber) {
        subscriber.onDispose(queue.every(seconds, [subscriber] { subscriber.next({}); }));
    });
}

} // namespace lumora
