// How animations report: through ordinary signals that never end, and cost nothing until somebody asks for them.
#pragma once

#include "platform/reactive/subject.h"

#include <optional>

namespace lumora {

template<typename T = Unit>
using KIVOPushSignal = Signal<T>;
using KIVODisposable = Disposable;

// Sends at once and in the order of subscription. Combine several with merge().
template<typename T = Unit>
class KIVOPushSubject {
public:
    KIVOPushSignal<T> signal() const
    {
        if (!m_subject)
            m_subject.emplace();
        return m_subject->signal();
    }

    // Lets a sender skip making a value that nobody can be waiting for.
    bool isRequested() const { return m_subject.has_value(); }

    void sendNext(const T& value = {}) const
    {
        if (m_subject)
            m_subject->next(value);
    }

private:
    mutable std::optional<Subject<T>> m_subject;
};

} // namespace lumora
