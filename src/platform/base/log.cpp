/*
 * Sends each log message to the sinks that want its level. One mutex guards the list of sinks and
 * is held while they write, so lines from different threads do not mix and the single-threaded
 * spdlog sinks need no lock of their own. It is not recursive, so a sink must neither log nor add
 * or remove sinks while it writes.
 */
#include "platform/base/log.h"

#include "platform/base/never_destroyed.h"

#include <QDir>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <list>
#include <mutex>
#include <unistd.h>

namespace lumora {

namespace {

using LineWriter = std::function<void(const QString&)>;

struct Sink {
    LogLevel mostVerbose;
    LogFormatter formatter;
    LineWriter write;
};

struct Sinks {
    std::mutex mutex;
    // A list, because each sink's Disposable keeps an iterator, which must stay valid while other
    // sinks come and go.
    std::list<Sink> all;
};

std::string logFilePath(const RollingLog& files) { return QDir(files.folder).filePath("lumora.log").toStdString(); }

LineWriter writerFor(spdlog::sink_ptr sink)
{
    auto logger = std::make_shared<spdlog::logger>("", std::move(sink));
    // The line has already been formatted by the sink's own formatter, so spdlog adds only the
    // line end.
    logger->set_pattern("%v");
    // The lines just before a crash are the ones that its report needs.
    logger->flush_on(spdlog::level::info);
    // Everything is passed on at info level, whatever the message's own, so each line reaches the
    // flush threshold.
    return
        [logger](const QString& line) { logger->log(spdlog::level::info, spdlog::string_view_t(line.toStdString())); };
}

} // namespace

Disposable addLogSink(LogLevel mostVerbose, LogFormatter formatter, LineWriter write)
{
    auto& sinks = neverDestroyed<Sinks>();
    const std::lock_guard lock(sinks.mutex);
    const auto added = sinks.all.insert(sinks.all.end(), {mostVerbose, std::move(formatter), std::move(write)});
    return Disposable([&sinks, added] {
        // Waits for a message that is being written, so once the sink has been erased its writer
        // is not called again.
        const std::lock_guard lock(sinks.mutex);
        sinks.all.erase(added);
    });
}

Disposable addConsoleLogSink(LogLevel mostVerbose, LogFormatter formatter)
{
    return addLogSink(mostVerbose, std::move(formatter), writerFor(std::make_shared<spdlog::sinks::stderr_sink_st>()));
}

QStringList RollingLog::archivedFiles() const
{
    QStringList paths;
    // Age 1 is the latest archive, named lumora.1.log. Ages with no file yet are left out.
    for (int age = 1; age <= archivedFileCount; ++age) {
        const auto path
            = QString::fromStdString(spdlog::sinks::rotating_file_sink_st::calc_filename(logFilePath(*this), age));
        if (QFile::exists(path))
            paths << path;
    }
    return paths;
}

Result<Disposable> addRollingFileLogSink(LogLevel mostVerbose, LogFormatter formatter, const RollingLog& files)
{
    // spdlog throws when it cannot open or rotate the file; the exception ends here and becomes a
    // failed Result.
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
            logFilePath(files), files.maximumFileSize, files.archivedFileCount, /* rotate_on_open */ true);
        return addLogSink(mostVerbose, std::move(formatter), writerFor(std::move(sink)));
    } catch (const spdlog::spdlog_ex& exception) {
        return failure({"LogErrorDomain", 1, exception.what()});
    }
}

void writeLog(LogLevel level, const char* file, int line, const QString& text)
{
    // The time is taken before the lock, so when threads compete, lines may appear slightly out of
    // time order.
    const LogMessage message{level, text, file, line, QDateTime::currentDateTime(), unsigned(gettid())};
    auto& sinks = neverDestroyed<Sinks>();
    const std::lock_guard lock(sinks.mutex);
    if (sinks.all.empty() && level <= LogLevel::Warning)
        std::fprintf(stderr, "%s:%d: %s\n", file, line, qUtf8Printable(text));
    for (const Sink& sink : sinks.all) {
        // More severe levels have smaller values: a sink at Info (4) takes Error (1) and Warning
        // (2) but not Verbose (8).
        if (level <= sink.mostVerbose)
            sink.write(sink.formatter ? sink.formatter(message) : text);
    }
}

} // namespace lumora
