// Timing of labelled work, and the machine's memory figures.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace lumora {

// Times are in seconds.
class HXExecutionTime final {
public:
    using Logger = std::function<void(const QString& line)>;

    // An empty logger restores the default, which writes to the log.
    static void setLogger(Logger);
    static HXExecutionTime start(const QString& label);

    const QString& label() const { return m_label; }
    bool isEnded() const { return m_isEnded; }
    bool isMainThreadReady() const { return m_isMainThreadReady; }

    // Both give the time since the mark before.
    double mark();
    double end();
    // Ends a copy of the measurement once the main queue has done what is waiting there now, and hands that over.
    void endWhenMainThreadIsReady(std::function<void(const HXExecutionTime&)> onEnded) const;

    double diffLast() const;
    double diffTotal() const { return m_marks.back() - m_marks.front(); }

    // The index runs from 1; mark 0 is the start.
    void logMarkAtIndex(std::size_t index, const QString& tag) const;
    void logAllMarks() const;

private:
    HXExecutionTime() = default;

    QString m_label;
    std::vector<double> m_marks;
    bool m_isEnded = false;
    bool m_isMainThreadReady = false;
};

// In bytes.
struct MemoryInformation {
    quint64 free = 0;
    quint64 used = 0;
    quint64 total = 0;
};

struct HXMemoryHelper {
    // All zero when the figures cannot be read.
    static MemoryInformation memoryInformation(const QString& statisticsFile = QStringLiteral("/proc/meminfo"));
    static QString memoryInfoAsString(const MemoryInformation& = memoryInformation());
    static constexpr quint64 calculateBytesToMB(quint64 bytes) { return bytes >> 20; }
};

} // namespace lumora
