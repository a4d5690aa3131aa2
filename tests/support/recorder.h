// Subscribes to a signal and keeps what it sends, from whichever thread.
#pragma once

#include "platform/reactive/signal.h"
#include "support/waiting.h"

#include <mutex>
#include <optional>
#include <vector>

namespace lumora {

// Subscribes on construction and gathers the values, the error and the completion in one heap
// record. The callbacks share ownership of it, so one that is still running on another thread
// while the recorder is destroyed writes to live memory. The mutex guards the values and the
// error; completion is an atomic flag and needs no lock. The waits poll the accessors through
// waitUntil, which runs the event loop meanwhile.
template<typename T>
class Recorder {
public:
    explicit Recorder(const Signal<T>& signal)
    {
        signal
            | subscribe(
                m_lifetime,
                [record = m_record](const T& value) {
                    const std::lock_guard lock(record->mutex);
                    record->values.push_back(value);
                },
                [record = m_record](const Error& error) {
                    const std::lock_guard lock(record->mutex);
                    record->error = error;
                },
                [record = m_record] { record->completed = true; });
    }

    // A copy, so the caller can walk it while more values arrive.
    std::vector<T> values() const
    {
        const std::lock_guard lock(m_record->mutex);
        return m_record->values;
    }
    std::optional<Error> error() const
    {
        const std::lock_guard lock(m_record->mutex);
        return m_record->error;
    }
    bool completed() const { return m_record->completed; }

    [[nodiscard]] bool waitForValues(size_t count) const
    {
        return waitUntil([&] { return values().size() >= count; });
    }
    [[nodiscard]] bool waitForEnd() const
    {
        // An error ends the wait too, so check afterwards which of the two came.
        return waitUntil([&] { return completed() || error(); });
    }

private:
    struct Record {
        std::mutex mutex;
        std::vector<T> values;
        std::optional<Error> error;
        std::atomic<bool> completed = false;
    };

    const std::shared_ptr<Record> m_record = std::make_shared<Record>();
    Lifetime m_lifetime;
};

} // namespace lumora
