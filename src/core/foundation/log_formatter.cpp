/*
 * Lays out a log message in padded columns, so that the levels line up as long as the thread
 * number and location fit their widths.
 */
#include "core/foundation/log_formatter.h"

namespace lumora {

namespace {

const char* levelTag(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "Inf";
    case LogLevel::Warning:
        return "Wrn";
    case LogLevel::Error:
        return "Err";
    default:
        return "Vrb";
    }
}

} // namespace

QString QELLogFormatter::formatLogMessage(const LogMessage& message)
{
    const QString location = formatText("%@:%d", QFileInfo(message.file).completeBaseName(), message.line);
    return formatText("%@-%-4s %-35s %@| %@", message.time.toLocalTime().toString(u"HH:mm:ss.zzz"),
        QString::number(message.threadId, 16), location, levelTag(message.level), message.text);
}

} // namespace lumora
