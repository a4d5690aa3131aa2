/*
 * Times labelled work as a list of clock readings, and reads the machine's memory figures from a
 * statistics file. Starting a measurement stores the first reading and each mark adds one, so
 * durations are differences between entries. Log lines go to one logger shared by all
 * measurements, or to the log when that is empty.
 */
#include "core/foundation/diagnostics.h"

#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/queue.h"

#include <QRegularExpression>

namespace lumora {

namespace {

struct TimingLog {
    HXExecutionTime::Logger logger;
};

std::optional<quint64> bytesInLine(const QString& statistics, const QString& name)
{
    // The multiline option lets "^" match at each line's start, so the name is not found in the
    // middle of another. The name enters the pattern unescaped and must be free of special
    // characters. "8 kB" gives 8192.
    const QRegularExpression line("^" + name + R"(:\s*(\d+) kB)", QRegularExpression::MultilineOption);
    const auto match = line.match(statistics);
    return match.hasMatch() ? std::optional(match.captured(1).toULongLong() * 1024) : std::nullopt;
}

} // namespace

void HXExecutionTime::setLogger(Logger logger) { neverDestroyed<TimingLog>().logger = std::move(logger); }

HXExecutionTime HXExecutionTime::start(const QString& label)
{
    HXExecutionTime time;
    time.m_label = label;
    // diffTotal reads the front and back of this list, so a measurement must begin with one
    // reading.
    time.m_marks = {Clock::now()};
    return time;
}

double HXExecutionTime::mark()
{
    m_marks.push_back(Clock::now());
    return diffLast();
}

double HXExecutionTime::end()
{
    m_isEnded = true;
    // Ending adds a last reading but does not close the list; a later mark would still be added.
    return mark();
}

void HXExecutionTime::endWhenMainThreadIsReady(std::function<void(const HXExecutionTime&)> onEnded) const
{
    // The block owns its copy, so the caller's object may be gone by the time it runs, and that
    // object is not marked as ended. The wait in the queue counts towards the last interval.
    mainQueue().async([time = *this, onEnded = std::move(onEnded)]() mutable {
        time.m_isMainThreadReady = true;
        time.end();
        if (onEnded)
            onEnded(time);
    });
}

double HXExecutionTime::diffLast() const { return m_marks.size() < 2 ? 0 : m_marks.back() - m_marks.rbegin()[1]; }

void HXExecutionTime::logMarkAtIndex(std::size_t index, const QString& tag) const
{
    // Index 0 is refused because the line below needs the reading before it.
    LUMORA_ASSERT_PARAMETER(index > 0 && index < m_marks.size());
    const QString line = formatText("[TIME] %@ | Diff last %.3fs | Diff total %.3fs | %i %@", m_label,
        m_marks[index] - m_marks[index - 1], m_marks[index] - m_marks.front(), index, tag);
    if (const Logger& logger = neverDestroyed<TimingLog>().logger)
        logger(line);
    else
        LOG_INFO("%@", line);
}

void HXExecutionTime::logAllMarks() const
{
    const char* lastTag = m_isMainThreadReady ? "END - MAIN THREAD READY" : "END";
    for (std::size_t index = 1; index < m_marks.size(); ++index) {
        // Four readings give the tags START, MARK and END for the indexes 1 to 3. With only two
        // readings the single line says START.
        const char* laterTag = index + 1 < m_marks.size() ? "MARK" : lastTag;
        logMarkAtIndex(index, index == 1 ? "START" : laterTag);
    }
}

MemoryInformation HXMemoryHelper::memoryInformation(const QString& statisticsFile)
{
    // An unreadable file becomes an empty text, and so ends in the same warning as one that lacks
    // either line.
    const auto statistics = QString::fromLatin1(readFile(statisticsFile).value_or(QByteArray()));
    const auto total = bytesInLine(statistics, "MemTotal");
    const auto free = bytesInLine(statistics, "MemFree");
    if (!total || !free) {
        LOG_WARNING("Failed to fetch vm statistics");
        return {};
    }
    // Used is all that is not MemFree, which includes memory that the system holds as cache.
    return {.free = *free, .used = *total - *free, .total = *total};
}

QString HXMemoryHelper::memoryInfoAsString(const MemoryInformation& memory)
{
    const auto megabytes = [](quint64 bytes) { return float(bytes) / 1024 / 1024; };
    return formatText("Total: %.1f MB, Free: %.1f MB, Used: %.1f MB", megabytes(memory.total), megabytes(memory.free),
        megabytes(memory.used));
}

} // namespace lumora
