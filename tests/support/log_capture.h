// Collects the log for as long as it lives, and keeps expected warnings off the console.
#pragma once

#include "platform/base/log.h"

#include <mutex>

namespace lumora {

class LogCapture {
public:
    explicit LogCapture(LogLevel mostVerbose = LogLevel::Verbose)
    {
        m_lifetime.add(addLogSink(mostVerbose, nullptr, [this](const QString& line) {
            const std::lock_guard lock(m_mutex);
            m_text += line + '\n';
        }));
    }

    QString text() const
    {
        const std::lock_guard lock(m_mutex);
        return m_text;
    }
    bool contains(const QString& piece) const { return text().contains(piece); }

private:
    mutable std::mutex m_mutex;
    QString m_text;
    Lifetime m_lifetime;
};

} // namespace lumora
