// How many units of some work are done, out of how many. Safe on any thread.
#pragma once

#include "platform/reactive/property.h"

#include <mutex>

namespace lumora {

class Progress final {
public:
    explicit Progress(qint64 totalUnitCount = 0);

    qint64 totalUnitCount() const;
    qint64 completedUnitCount() const;
    void setTotalUnitCount(qint64);
    void setCompletedUnitCount(qint64);

    // From 0 to 1, and 0 while there is no total. It is set at every change of a count, on the changing thread.
    const Property<double>& fractionCompleted() const { return m_fractionCompleted; }

private:
    void setCount(qint64& count, qint64 value);

    mutable std::mutex m_mutex;
    qint64 m_total = 0;
    qint64 m_completed = 0;
    Property<double> m_fractionCompleted;
};
using ProgressPtr = std::shared_ptr<Progress>;

} // namespace lumora
