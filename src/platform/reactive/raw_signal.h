// The machinery beneath Signal<T>. It never looks into a value, so it is compiled once instead of once for each type.
// Only signal.h and the operators use it.
#pragma once

#include "platform/base/disposable.h"
#include "platform/base/error.h"

namespace lumora::raw {

using Value = std::shared_ptr<const void>;

template<typename T>
Value box(T value)
{
    return std::make_shared<const T>(std::move(value));
}

template<typename T>
const T& unbox(const Value& value)
{
    return *static_cast<const T*>(value.get());
}

struct Event {
    enum class Kind { Next, Failed, Completed };

    Kind kind;
    // The value, or the Error.
    Value payload;
};

struct Handlers {
    std::function<void(const Value&)> onNext;
    std::function<void(const Error&)> onError;
    Task onCompleted;
};

// A mailbox in front of one set of handlers. Events are handled one at a time and in order, with no lock held: an
// event that arrives while a handler runs, from that handler or from another thread, is handled right after it.
class Subscriber {
public:
    explicit Subscriber(Handlers handlers);

    void next(Value value) const { send({Event::Kind::Next, std::move(value)}); }
    void error(Error error) const { send({Event::Kind::Failed, box(std::move(error))}); }
    void complete() const { send({Event::Kind::Completed, nullptr}); }
    void send(Event event) const;

    // The two halves of send(), for a sender that orders its events under a lock of its own.
    void post(Event event) const;
    void drain() const;

    const Disposable& subscription() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

using Signal = std::function<void(const Subscriber&)>;

// Subscribes to `source` for as long as `downstream` is subscribed. An event without a handler is passed on.
Disposable relay(const Signal& source, const Subscriber& downstream, Handlers handlers = {});

// Sends to many subscribers, and gives new ones the last `capacity` values and the end, if it has come.
class Subject {
public:
    explicit Subject(size_t capacity);

    void send(Event event) const;
    Signal signal() const;
    Value latest() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace lumora::raw
