/*
 * Carries events from producers to handlers. A Subscriber queues events and delivers them one at a
 * time outside its lock, relay() chains subscribers so that disposal travels towards the source,
 * and a Subject passes events to many subscribers and replays recent ones to newcomers. Posting is
 * separate from draining so that a subject can fix the order of events under its own lock and run
 * handlers after releasing it.
 */
#include "platform/reactive/raw_signal.h"

#include <QScopeGuard>

#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace lumora::raw {

struct Subscriber::State {
    std::mutex mutex;
    std::shared_ptr<const Handlers> handlers;
    std::list<Event> waiting;
    Disposable subscription;
    bool isDraining = false;

    // Null handlers mark the subscriber as closed: post() then ignores further events.
    void close()
    {
        std::unique_lock lock(mutex);
        // Released outside the lock, since their destructors may do anything.
        const auto oldHandlers = std::move(handlers);
        const auto oldEvents = std::move(waiting);
        // A moved-from list need not be empty, and drain() loops until this one is.
        waiting.clear();
        lock.unlock();
    }

    void deliver(const Event& event, const Handlers& to) const
    {
        if (event.kind == Event::Kind::Next) {
            if (to.onNext)
                to.onNext(event.payload);
            return;
        }
        // Disposal closes the state and drops events still queued behind the end. The final
        // handler can still run, because drain() holds its own reference to the handlers.
        subscription.dispose();
        if (event.kind == Event::Kind::Failed && to.onError)
            to.onError(unbox<Error>(event.payload));
        else if (event.kind == Event::Kind::Completed && to.onCompleted)
            to.onCompleted();
    }
};

Subscriber::Subscriber(Handlers handlers)
    : m_state(std::make_shared<State>())
{
    m_state->handlers = std::make_shared<const Handlers>(std::move(handlers));
    // Weak, since the state owns this subscription and a strong pointer would keep both alive
    // forever.
    m_state->subscription = Disposable([weakState = std::weak_ptr(m_state)] {
        if (const auto state = weakState.lock())
            state->close();
    });
}

void Subscriber::send(Event event) const
{
    post(std::move(event));
    drain();
}

void Subscriber::post(Event event) const
{
    const std::lock_guard lock(m_state->mutex);
    if (m_state->handlers)
        m_state->waiting.push_back(std::move(event));
}

void Subscriber::drain() const
{
    // A handler may destroy the handle that this was called on.
    const auto state = m_state;
    std::unique_lock lock(state->mutex);
    // A nested or concurrent call leaves its event to the drain already running. If the handler of
    // event 1 sends event 2, that send returns at once and 2 is delivered after the handler of 1
    // has returned.
    if (std::exchange(state->isDraining, true))
        return;
    // Also resets the flag when a handler throws. In a normal exit the lock that saw the empty
    // queue is still held, so no event can slip in unnoticed before the flag falls.
    const auto finish = qScopeGuard([&] {
        if (!lock)
            lock.lock();
        state->isDraining = false;
    });

    while (!state->waiting.empty()) {
        {
            const auto handlers = state->handlers;
            const Event event = std::move(state->waiting.front());
            state->waiting.pop_front();
            lock.unlock();
            state->deliver(event, *handlers);
        }
        // The block above has already released the event and handlers, so their destructors run
        // without the lock.
        lock.lock();
    }
}

const Disposable& Subscriber::subscription() const { return m_state->subscription; }

Disposable relay(const Signal& source, const Subscriber& downstream, Handlers handlers)
{
    if (!handlers.onNext)
        handlers.onNext = [downstream](const Value& value) { downstream.next(value); };
    if (!handlers.onError)
        handlers.onError = [downstream](const Error& error) { downstream.error(error); };
    if (!handlers.onCompleted)
        handlers.onCompleted = [downstream] { downstream.complete(); };

    const Subscriber upstream(std::move(handlers));
    // Linked before the source starts, so that downstream can stop a source that sends while it is
    // being subscribed to.
    downstream.subscription().add(upstream.subscription());
    if (!upstream.subscription().isDisposed())
        source(upstream);
    return upstream.subscription();
}

struct Subject::State {
    size_t capacity = 0;
    std::mutex mutex;
    std::map<uint64_t, Subscriber> subscribers;
    uint64_t nextId = 0;
    std::list<Value> recent;
    std::optional<Event> end;

    void remove(uint64_t id)
    {
        std::unique_lock lock(mutex);
        // The extracted subscriber is destroyed after the unlock, since its destructor may lead
        // back to this subject.
        const auto removed = subscribers.extract(id);
        lock.unlock();
    }
};

Subject::Subject(size_t capacity)
    : m_state(std::make_shared<State>())
{
    m_state->capacity = capacity;
}

void Subject::send(Event event) const
{
    std::vector<Subscriber> receivers;
    // Outlives the lock below, so the destructor of a dropped payload runs without it.
    Value forgotten;
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->end)
            return;
        if (event.kind != Event::Kind::Next)
            m_state->end = event;
        else
            m_state->recent.push_back(event.payload);
        // One value is added at most, so removing one is enough. With capacity 1, {a} becomes {a,
        // b} and then {b}; with capacity 0 the new value goes at once.
        if (m_state->recent.size() > m_state->capacity) {
            forgotten = std::move(m_state->recent.front());
            m_state->recent.pop_front();
        }
        for (const auto& [id, subscriber] : m_state->subscribers) {
            // Posting under the lock gives all subscribers the same order when several threads
            // send. Handlers run later, in drain(), so they may use this subject again.
            subscriber.post(event);
            receivers.push_back(subscriber);
        }
    }
    for (const Subscriber& subscriber : receivers)
        subscriber.drain();
}

Signal Subject::signal() const
{
    return [state = m_state](const Subscriber& subscriber) {
        // Replay and registration share one lock, so a concurrent send is neither missed nor
        // received twice.
        std::unique_lock lock(state->mutex);
        for (const Value& value : state->recent)
            subscriber.post({Event::Kind::Next, value});
        if (state->end)
            subscriber.post(*state->end);
        const uint64_t id = state->nextId++;
        state->subscribers.emplace(id, subscriber);
        lock.unlock();

        // Added after the unlock, because remove() takes the same mutex. The weak pointer keeps a
        // subscription from prolonging the subject's life.
        subscriber.subscription().add([weakState = std::weak_ptr(state), id] {
            if (const auto alive = weakState.lock())
                alive->remove(id);
        });
        subscriber.drain();
    };
}

Value Subject::latest() const
{
    const std::lock_guard lock(m_state->mutex);
    // Null when nothing has been sent, or when the capacity is 0.
    return m_state->recent.empty() ? nullptr : m_state->recent.back();
}

} // namespace lumora::raw
