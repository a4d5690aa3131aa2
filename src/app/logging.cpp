/*
 * Connects the log to its sinks once for each process, and reads archived log text back for others
 * to quote. The sink that writes the files and the function that reads them both take their place
 * from appLogFiles(), so they agree on the folder. A sink that cannot be opened costs only a
 * warning, and the others carry on.
 */
#include "app/logging.h"

#include "core/foundation/diagnostics.h"
#include "core/foundation/log_formatter.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/net/network_log_sink.h"

#include <QStringDecoder>

#include <mutex>

namespace lumora {

namespace {

constexpr qint64 kMaximumLogFileSize = 262'144;

LogLevel consoleLogLevel()
{
    const QMap<QString, LogLevel> levels{
        {"error", LogLevel::Error}, {"info", LogLevel::Info}, {"verbose", LogLevel::Verbose}};
    // The match is exact: "info" gives Info, while "Info", an unknown word or no setting gives
    // Warning.
    return levels.value(Settings::text("consoleLogLevel"), LogLevel::Warning);
}

// The sinks stay for the rest of the run.
void addSinks()
{
    const LogFormatter formatter = QELLogFormatter::formatLogMessage;
    // The console comes first, so that a failure of the later sinks can be reported there.
    addConsoleLogSink(consoleLogLevel(), formatter);
    const auto network = addNetworkLogSink(LogLevel::Info, {}, "QEL");
    if (const auto file = addRollingFileLogSink(LogLevel::Info, formatter, appLogFiles()); !file)
        LOG_WARNING("Could not open the log file: %@", file.error());

    if (network)
        LOG_INFO("The log is streamed on port %i", network->port);
    else
        LOG_WARNING("Could not stream the log: %@", network.error());
    HXExecutionTime::setLogger([](const QString& line) { LOG_INFO("%@", line); });
}

} // namespace

void addAppLogSinks()
{
    static std::once_flag once;
    std::call_once(once, addSinks);
}

RollingLog appLogFiles()
{
    return {.folder = cachesFolder() + "/Logs", .maximumFileSize = kMaximumLogFileSize, .archivedFileCount = 1};
}

QString getLogFilesContentWithMaxSize(qsizetype maximum, const RollingLog& files)
{
    QString text;
    // Each text goes in front of those before it, so the first file listed ends up last and best
    // survives the cut below. Texts "B" and then "A" make "AB", and a maximum of 1 keeps "B".
    for (const QString& path : files.archivedFiles()) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // A file that cannot be read counts as empty, and one that is not valid UTF-8 is left out
        // whole.
        const QString content = decoder(readFile(path).value_or(QByteArray()));
        if (!decoder.hasError())
            text.prepend(content);
    }
    return text.right(maximum);
}

} // namespace lumora
