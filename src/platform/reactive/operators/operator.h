// An operator that keeps the value type and need not know it.
#pragma once

#include "platform/reactive/signal.h"

namespace lumora {

class Operator {
public:
    // `connect` runs at each subscription, and usually ends in raw::relay(source, downstream, ...).
    using Connect = std::function<void(const raw::Signal& source, const raw::Subscriber& downstream)>;

    explicit Operator(Connect connect)
        : m_connect(std::move(connect))
    {
    }

    template<typename T>
    Signal<T> operator()(const Signal<T>& source) const
    {
        return Signal<T>(apply(source.raw()));
    }

    raw::Signal apply(raw::Signal source) const
    {
        return [connect = m_connect, source = std::move(source)](const raw::Subscriber& to) { connect(source, to); };
    }

private:
    Connect m_connect;
};

} // namespace lumora
