// Tells the crash-report service about a crash at the next launch, without asking the reader.
//
// Reports wait in Library/CrashReports until the service at the setting "crashReportAddress" has taken them. Without
// that setting nothing leaves the device. crash_report.proto says what a report holds.
#pragma once

#include <QString>

#include <functional>

namespace lumora {

// Records crashes from now on, and sends the waiting reports in the background. `applicationLog` is asked only when the
// last run crashed. Once for each process.
void startCrashReporter(const std::function<QString()>& applicationLog);

} // namespace lumora
