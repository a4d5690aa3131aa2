// Signals that are fed by hand. Both kinds are shared handles and safe on any thread.
#pragma once

#include "platform/reactive/signal.h"

#include <cstdint>

namespace lumora {

// Subscribers get what is sent from then on. One that comes after the end gets the end.
template<typename T = Unit>
class Subject {
public:
    Subject()
        : m_raw(0)
    {
    }

    void next(T value = {}) const { m_raw.send({raw::Event::Kind::Next, raw::box<T>(std::move(value))}); }
    void error(Error error) const { m_raw.send({raw::Event::Kind::Failed, raw::box(std::move(error))}); }
    void complete() const { m_raw.send({raw::Event::Kind::Completed, nullptr}); }

    Signal<T> signal() const { return Signal<T>(m_raw.signal()); }

    // Subscribes to `source` and sends on all of its events.
    Disposable feedFrom(const Signal<T>& source) const
    {
        const Subject self = *this;
        return source
            | subscribeDetached([self](const T& value) { self.next(value); },
                [self](const Error& failed) { self.error(failed); }, [self] { self.complete(); });
    }

protected:
    explicit Subject(size_t capacity)
        : m_raw(capacity)
    {
    }

private:
    raw::Subject m_raw;
};

// New subscribers first get the last `capacity` values.
template<typename T = Unit>
class ReplaySubject final : public Subject<T> {
public:
    ReplaySubject()
        : Subject<T>(SIZE_MAX)
    {
    }
    explicit ReplaySubject(size_t capacity)
        : Subject<T>(capacity)
    {
    }
};

} // namespace lumora
