#include "core/foundation/progress.h"

namespace lumora {

Progress::Progress(qint64 totalUnitCount)
    : m_total(totalUnitCount)
{
}

qint64 Progress::totalUnitCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_total;
}

qint64 Progress::completedUnitCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_completed;
}

void Progress::setTotalUnitCount(qint64 count) { setCount(m_total, count); }

void Progress::setCompletedUnitCount(qint64 count) { setCount(m_completed, count); }

void Progress::setCount(qint64& count, qint64 value)
{
    const auto fraction = [this] {
        const std::lock_guard lock(m_mutex);
        return m_total > 0 ? std::clamp(double(m_completed) / double(m_total), 0.0, 1.0) : 0.0;
    };
    {
        const std::lock_guard lock(m_mutex);
        count = value;
    }
    // Observers run without the lock, so another thread may change a count meanwhile. The last word must be current.
    do
        m_fractionCompleted.set(fraction());
    while (m_fractionCompleted.get() != fraction());
}

} // namespace lumora
