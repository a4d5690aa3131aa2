/*
 * Implements operators that thin out or delay values, and helpers tied to lifetimes. In
 * holdLatestWhile each subscription has its own LatestValueGate, where receive() records an event
 * and check() either schedules another check or passes on what was recorded. HXSSignalDoOnce keeps
 * one current subscription per key, and endOfLife signals that an object is gone.
 */
#include "core/foundation/signal_extensions.h"

#include "platform/base/clock.h"

namespace lumora {

namespace {

// One subscription of holdLatestWhile().
class LatestValueGate final : public std::enable_shared_from_this<LatestValueGate> {
public:
    LatestValueGate(raw::Subscriber downstream, std::function<bool(const raw::Value&)> holds, double checkInterval)
        : m_downstream(std::move(downstream))
        , m_holds(std::move(holds))
        , m_checkInterval(checkInterval)
    {
    }

    void receive(raw::Event event)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (event.kind == raw::Event::Kind::Next) {
                // A newer value replaces an unsent one: if A and B arrive while the condition
                // holds, only B goes on.
                m_latest = event.payload;
                m_isLatestSent = false;
            } else {
                m_end = std::move(event);
            }
        }
        check();
    }

private:
    void check()
    {
        std::unique_lock lock(m_mutex);
        const raw::Value latest = m_latest;
        lock.unlock();
        // Called without the lock, so the condition may take its time. If the source ends before
        // its first value, it gets a default-constructed one.
        const bool holds = m_holds(latest);

        lock.lock();
        // Every event triggers a check too, so the pending one is cancelled to keep a single
        // timer.
        m_nextCheck.dispose();
        if (holds) {
            m_nextCheck = mainQueue().after(m_checkInterval, [self = shared_from_this()] { self->check(); });
            // Ties the timer to the subscription, so that it doesn't outlast it.
            m_downstream.subscription().add(m_nextCheck);
            return;
        }
        // The latest value goes before the end, and only once. If no value ever came, the flag is
        // still true and only the end is sent.
        if (!std::exchange(m_isLatestSent, true))
            m_downstream.post({raw::Event::Kind::Next, m_latest});
        if (m_end)
            m_downstream.post(*std::exchange(m_end, std::nullopt));
        lock.unlock();
        m_downstream.drain();
    }

    const raw::Subscriber m_downstream;
    const std::function<bool(const raw::Value&)> m_holds;
    const double m_checkInterval;

    std::mutex m_mutex;
    raw::Value m_latest;
    bool m_isLatestSent = true;
    std::optional<raw::Event> m_end;
    Disposable m_nextCheck;
};

} // namespace

Operator raw::quietPeriod(double seconds)
{
    return raw::filter([seconds, lastPassed = std::make_shared<std::atomic<double>>(0)](const Value&) {
        const double now = Clock::now();
        double last = *lastPassed;
        // With 2 seconds, of values at 10, 11 and 12 those at 10 and 12 pass. The exchange fails
        // if another thread let a value through meanwhile, so only one of two rivals passes.
        return (last == 0 || now >= last + seconds) && lastPassed->compare_exchange_strong(last, now);
    });
}

Operator raw::holdLatestWhile(std::function<bool(const Value&)> condition, double checkInterval)
{
    return Operator([=](const Signal& source, const Subscriber& downstream) {
        const auto gate = std::make_shared<LatestValueGate>(downstream, condition, checkInterval);
        relay(source, downstream,
            {.onNext =
                    [gate](const Value& value) {
                        gate->receive({Event::Kind::Next, value});
                    },
                .onError =
                    [gate](const Error& error) {
                        gate->receive({Event::Kind::Failed, box(error)});
                    },
                .onCompleted =
                    [gate] {
                        gate->receive({Event::Kind::Completed, nullptr});
                    }});
    });
}

// The new subscription replaces and disposes the previous one, then is disposed itself, which
// leaves nothing running for the key.
void HXSSignalDoOnce::cancel(const QString& key) { renew(key).dispose(); }

Disposable HXSSignalDoOnce::renew(const QString& key)
{
    const Disposable next;
    m_lifetime.add(next);
    std::unique_lock lock(m_mutex);
    const Disposable previous = std::exchange(m_subscriptions[key], next);
    lock.unlock();
    // Done after unlocking, since disposal can run code that calls renew() again.
    previous.dispose();
    return next;
}

Signal<Unit> endOfLife(Object& object)
{
    // Held weakly, so that waiting for the object's end doesn't postpone it.
    return Signal<Unit>::create([source = weak(&object)](const Subscriber<Unit>& subscriber) {
        const Disposable watch([subscriber] { subscriber.finish(Unit()); });
        subscriber.onDispose(watch);
        // For an object that is already gone, disposing the watch finishes the signal at once.
        if (const auto alive = source.lock())
            alive->lifetime().add(watch);
        else
            watch.dispose();
    });
}

} // namespace lumora
