#include "platform/base/clock.h"

#include "platform/base/assert.h"
#include "platform/base/frame_clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/queue.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace lumora {

namespace {

// Sums of intervals such as 0.1 miss their exact value by far less than this.
constexpr double kRoundingSlack = 1e-7;
constexpr double kLongestSleep = 3600;

// Time is the system's plus an offset, which keeps it continuous when a manual clock comes and goes.
class Timeline {
public:
    double now()
    {
        const std::lock_guard lock(m_mutex);
        return lockedNow();
    }

    QDateTime currentDate()
    {
        const std::lock_guard lock(m_mutex);
        return m_frozenAt ? m_frozenOrigin.addMSecs(qRound64(*m_frozenAt * 1000)) : runningDate();
    }

    Disposable setAlarm(double time, Task ring)
    {
        const std::lock_guard lock(m_mutex);
        const Key key{time, m_alarmCount++};
        if (m_alarmCount == 1)
            std::thread(&Timeline::ringInRealTime, this).detach();
        m_alarms.emplace(key, std::move(ring));
        if (m_alarms.begin()->first == key)
            m_changed.notify_one();

        return Disposable([this, key] {
            std::unique_lock lock(m_mutex);
            // Released outside the lock, since what it captured may cancel other alarms.
            const auto removed = m_alarms.extract(key);
            lock.unlock();
        });
    }

    void freeze()
    {
        const std::lock_guard lock(m_mutex);
        LUMORA_ASSERT(!m_frozenAt, "There is only one clock");
        m_frozenAt = lockedNow();
        m_frozenOrigin = runningDate().addMSecs(-qRound64(*m_frozenAt * 1000));
    }

    void thaw()
    {
        const std::lock_guard lock(m_mutex);
        m_offset = *m_frozenAt - systemNow();
        m_frozenAt.reset();
        m_changed.notify_one();
    }

    // Moves frozen time to the next alarm and rings it, or to `limit` if none is due by then.
    bool stepTowards(double limit)
    {
        std::unique_lock lock(m_mutex);
        const bool isDue = !m_alarms.empty() && nextAlarmTime() <= limit + kRoundingSlack;
        m_frozenAt = std::max(*m_frozenAt, isDue ? nextAlarmTime() : limit);
        if (isDue)
            ringNext(lock);
        return isDue;
    }

private:
    using Key = std::pair<double, uint64_t>;
    using Seconds = std::chrono::duration<double>;

    double systemNow() const { return 1000 + Seconds(std::chrono::steady_clock::now() - m_start).count(); }
    double lockedNow() const { return m_frozenAt ? *m_frozenAt : systemNow() + m_offset; }
    QDateTime runningDate() const { return QDateTime::currentDateTimeUtc().addMSecs(qRound64(m_offset * 1000)); }
    double nextAlarmTime() const { return m_alarms.begin()->first.first; }

    void ringNext(std::unique_lock<std::mutex>& lock)
    {
        Task ring = std::move(m_alarms.extract(m_alarms.begin()).mapped());
        lock.unlock();
        std::exchange(ring, nullptr)();
        lock.lock();
    }

    void ringInRealTime()
    {
        pthread_setname_np(pthread_self(), "clock");
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_frozenAt || m_alarms.empty())
                m_changed.wait(lock);
            else if (const double wait = nextAlarmTime() - lockedNow(); wait > 0)
                m_changed.wait_for(lock, Seconds(std::min(wait, kLongestSleep)));
            else
                ringNext(lock);
        }
    }

    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Key, Task> m_alarms;
    uint64_t m_alarmCount = 0;
    std::optional<double> m_frozenAt;
    // The date at time 0. A frozen date is counted from it, so that it stands as still as the time does.
    QDateTime m_frozenOrigin;
    double m_offset = 0;
};

Timeline& timeline() { return neverDestroyed<Timeline>(); }

} // namespace

double Clock::now() { return timeline().now(); }

QDateTime Clock::currentDate() { return timeline().currentDate(); }

Disposable Clock::setAlarm(double time, Task ring) { return timeline().setAlarm(time, std::move(ring)); }

ManualClock::ManualClock() { timeline().freeze(); }

ManualClock::~ManualClock() { timeline().thaw(); }

void ManualClock::advance(double seconds)
{
    const double limit = Clock::now() + seconds;
    do {
        while (runWaitingMainTasks()) {}
    } while (timeline().stepTowards(limit));
}

void ManualClock::advanceFrames(int count) { advance(count * kFrameDuration); }

} // namespace lumora
