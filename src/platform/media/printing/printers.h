// The desktop's printers. Both calls can take long, so they belong on a background queue.
#pragma once

#include "platform/base/error.h"

#include <QStringList>

namespace lumora {

inline constexpr const char* kPrintErrorDomain = "PrintErrorDomain";

// The default printer comes first.
QStringList printerNames();

// A printer, or a file that stands in for one.
struct PrintTarget {
    QString printerName{};
    QString outputFile{};
};

// Prints every page as large as fits on the printer's usual paper, turned if it then fits better.
Result<> printPdfFile(const QString& path, const QString& jobName, const PrintTarget&);

} // namespace lumora
