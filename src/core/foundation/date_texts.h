// Dates as the servers write them and as the screens show them. An invalid QDateTime stands for "no date".
// Every function may be called from any thread.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace lumora {

// The wire forms are always English and GMT, whatever the machine's settings.
QString computeRFC2822String(const QDateTime&); // Mon, 06 Oct 2014 08:30:00 +0000
QString computeISO8601String(const QDateTime&); // 2014-10-06T08:30:00Z
QString computeDateOnlyISO8601String(const QDateTime&); // 2014-10-06

// The zone is a numeric offset or, as in HTTP headers, "GMT".
QDateTime dateWithRFC2822String(const QString&);
// Either of the two forms below. Fractions of a second and numeric offsets give no date.
QDateTime dateWithISO8601String(const QString&);
QDateTime dateWithFullISO8601String(const QString&);
QDateTime dateWithDateOnlyISO8601String(const QString&);

// The reader's first preferred language as it was at first use; Norwegian when the system names none.
const QLocale& displayLocale();

// The display forms are in the machine's time zone.
QString computeQELHomeMenuString(const QDateTime&, const QLocale& = displayLocale()); // Mandag 6. oktober 2014
QString computeQELShortString(const QDateTime&, const QLocale& = displayLocale()); // 6. oktober 2014

} // namespace lumora
