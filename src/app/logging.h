// Where the app's log goes: the console, a port on this machine, and a rolling file that crash reports quote.
#pragma once

#include "platform/base/log.h"

namespace lumora {

// Later calls do nothing. The console takes warnings and errors, or what the setting "consoleLogLevel" says.
void addAppLogSinks();

// Library/Caches/Logs in the home folder.
RollingLog appLogFiles();

// The last `maximum` characters of the archived files. Every launch archives the file of the run before it.
QString getLogFilesContentWithMaxSize(qsizetype maximum, const RollingLog& = appLogFiles());

} // namespace lumora
