/*
 * Converts between QDateTime and the texts used on the wire and on the screen. Writing for the
 * wire moves the date to GMT and formats it in the C locale. Reading checks the form of the text
 * first, then takes out the numbers, and then asks whether they make a real date and time; failing
 * either check gives an invalid QDateTime. Display texts use local time and a reader's locale
 * instead.
 */
#include "core/foundation/date_texts.h"

#include "core/foundation/string_operations.h"

namespace lumora {

namespace {

// The length of "2014-10-06". In the full form the time begins one place further on, after the
// "T".
constexpr qsizetype kDateOnlyLength = 10;

// In `shape`, a 0 stands for any digit.
bool hasShape(QStringView text, QStringView shape)
{
    // Both ranges have an end, so a text of another length fails too. Only ASCII digits pass, not
    // those of other scripts.
    return std::equal(text.begin(), text.end(), shape.begin(), shape.end(),
        [](QChar found, QChar wanted) { return wanted == '0' ? found >= '0' && found <= '9' : found == wanted; });
}

QDate dateAtStart(QStringView text)
{
    // The positions must exist, so callers check the shape first.
    return {text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt()};
}

QTime timeOfDay(QStringView text)
{
    return {text.first(2).toInt(), text.sliced(3, 2).toInt(), text.sliced(6, 2).toInt()};
}

// QDateTime would take an invalid time for midnight.
QDateTime inGmt(QDate date, QTime time)
{
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

int monthNumber(const QString& abbreviation)
{
    for (int month = 1; month <= 12; ++month) {
        if (QLocale::c().monthName(month, QLocale::ShortFormat) == abbreviation)
            return month;
    }
    // Month 0 makes the QDate built from it invalid, so an unknown name ends as no date.
    return 0;
}

QString wireText(const QDateTime& date, QStringView format) { return QLocale::c().toString(date.toUTC(), format); }

QLocale preferredLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        return {QLocale::NorwegianBokmal, QLocale::Norway};
    // The preferred languages can differ from the locale that sets the system's formats; that
    // locale's name serves only when the list is empty.
    return QLocale(system.uiLanguages().value(0, system.name()));
}

} // namespace

QString computeRFC2822String(const QDateTime& date) { return wireText(date, u"ddd, dd MMM yyyy HH:mm:ss '+0000'"); }

QString computeISO8601String(const QDateTime& date) { return wireText(date, u"yyyy-MM-dd'T'HH:mm:ss'Z'"); }

QString computeDateOnlyISO8601String(const QDateTime& date) { return wireText(date, u"yyyy-MM-dd"); }

QDateTime dateWithRFC2822String(const QString& text)
{
    // The weekday must be one of the seven names, but it is not compared with the date.
    const QRegularExpression form(R"(\A(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), (\d\d?) (\w{3}) (\d{4}) (\d\d:\d\d:\d\d) )"
                                  R"((?:GMT|UTC|([+-])(\d\d)([0-5]\d))\z)");
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(3).toInt(), monthNumber(match.captured(2)), match.captured(1).toInt());
    // For "GMT" and "UTC" these captures are empty and count as 0, so the time is not shifted.
    const int offset = match.captured(6).toInt() * 3600 + match.captured(7).toInt() * 60;
    // The offset is undone to reach GMT: 10:30:00 +0200 gives 7200 seconds, which are taken off,
    // leaving 08:30:00. An invalid date stays invalid through addSecs.
    return inGmt(date, timeOfDay(match.capturedView(4))).addSecs(match.captured(5) == "-" ? offset : -offset);
}

QDateTime dateWithISO8601String(const QString& text)
{
    return text.size() == kDateOnlyLength ? dateWithDateOnlyISO8601String(text) : dateWithFullISO8601String(text);
}

QDateTime dateWithFullISO8601String(const QString& text)
{
    if (!hasShape(text, u"0000-00-00T00:00:00Z"))
        return {};
    return inGmt(dateAtStart(text), timeOfDay(QStringView(text).sliced(kDateOnlyLength + 1)));
}

QDateTime dateWithDateOnlyISO8601String(const QString& text)
{
    return hasShape(text, u"0000-00-00") ? inGmt(dateAtStart(text), QTime(0, 0)) : QDateTime();
}

const QLocale& displayLocale()
{
    static const QLocale locale = preferredLocale();
    return locale;
}

QString computeQELHomeMenuString(const QDateTime& date, const QLocale& locale)
{
    // Norwegian writes weekdays in small letters, so "mandag" needs its capital added here.
    return upperCaseFirstLetterString(locale.toString(date.toLocalTime(), u"dddd d. MMMM yyyy"));
}

QString computeQELShortString(const QDateTime& date, const QLocale& locale)
{
    return locale.toString(date.toLocalTime(), u"d. MMMM yyyy");
}

} // namespace lumora
