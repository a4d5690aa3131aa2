// The shape of a log line: "08:30:00.250-1a2b issue_service:42                    Inf| The message".
#pragma once

#include "platform/base/log.h"

namespace lumora {

// Hand it to a sink: addConsoleLogSink(level, QELLogFormatter::formatLogMessage).
struct QELLogFormatter {
    static QString formatLogMessage(const LogMessage&);
};

} // namespace lumora
