// An observable value. Safe on any thread; observers run on the thread that sets it.
#pragma once

#include "platform/reactive/signal.h"

namespace lumora {

template<typename T>
class Property {
public:
    Property()
        : Property(T{})
    {
    }
    Property(T initial) { set(std::move(initial)); }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
    ~Property() { m_raw.send({raw::Event::Kind::Completed, nullptr}); }

    T get() const { return raw::unbox<T>(m_raw.latest()); }
    // Observers are told even when the value is the same.
    void set(T value) { m_raw.send({raw::Event::Kind::Next, raw::box<T>(std::move(value))}); }
    void setIfChanged(T value)
    {
        if (get() != value)
            set(std::move(value));
    }

    // Sends the current value, then every value that is set. Completes when the property is destroyed.
    Signal<T> signal() const { return Signal<T>(m_raw.signal()); }

private:
    raw::Subject m_raw{1};
};

} // namespace lumora
