// The log: LOG_INFO("Fetched %@", url). Safe on any thread.
//
// Until a sink is added, warnings and errors go to the console.
#pragma once

#include "platform/base/disposable.h"
#include "platform/base/format.h"

#include <QDateTime>
#include <QStringList>

namespace lumora {

enum class LogLevel { Error = 1, Warning = 2, Info = 4, Verbose = 8 };

struct LogMessage {
    LogLevel level = LogLevel::Info;
    QString text;
    // The source file's name without its folder.
    QString file;
    int line = 0;
    QDateTime time;
    unsigned threadId = 0;
};

using LogFormatter = std::function<QString(const LogMessage&)>;

// Each of these adds a sink that takes the messages at `mostVerbose` and above, until the result is disposed.
// An empty formatter gives the bare text. A sink must not log.
Disposable addLogSink(LogLevel mostVerbose, LogFormatter formatter, std::function<void(const QString& line)> write);
Disposable addConsoleLogSink(LogLevel mostVerbose, LogFormatter formatter);

struct RollingLog {
    QString folder;
    qint64 maximumFileSize = 0;
    int archivedFileCount = 1;

    // The files of earlier runs and of earlier in this run, newest first. The file being written is not among them.
    QStringList archivedFiles() const;
};

// Starts a new file, archiving that of the last run.
Result<Disposable> addRollingFileLogSink(LogLevel mostVerbose, LogFormatter formatter, const RollingLog& files);

void writeLog(LogLevel level, const char* file, int line, const QString& text);

} // namespace lumora

#define LUMORA_LOG(level, ...) ::lumora::writeLog(level, __FILE_NAME__, __LINE__, ::lumora::formatText(__VA_ARGS__))
#define LOG_ERROR(...) LUMORA_LOG(::lumora::LogLevel::Error, __VA_ARGS__)
#define LOG_WARNING(...) LUMORA_LOG(::lumora::LogLevel::Warning, __VA_ARGS__)
#define LOG_INFO(...) LUMORA_LOG(::lumora::LogLevel::Info, __VA_ARGS__)
#define LOG_VERBOSE(...) LUMORA_LOG(::lumora::LogLevel::Verbose, __VA_ARGS__)
